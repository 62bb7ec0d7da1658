# Shared set-up of run.sh and test.sh: Debian packages, then configure and build.
# Sourced, not run.

# What building and playing the game needs.
NV_PLAY_PACKAGES=(
  cmake ninja-build pkg-config g++
  libsdl2-dev libegl-dev libgl-dev libglu1-mesa-dev libegl-mesa0 libgl1-mesa-dri
  libstb-dev libvorbis-dev libxmp-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core
  libgif-dev libassimp-dev libx11-dev
)
# What the tests add: the sanitizer build (clang with its runtime), a symbolizer
# and libc's symbols so sanitizer reports name every frame, lld to link the many
# test programs faster, the test and benchmark libraries, and an X server with a
# small window manager and XTest for the tests of the real window.
NV_TEST_PACKAGES=(
  clang libclang-rt-14-dev llvm-14 lld libc6-dbg libgtest-dev libbenchmark-dev
  libxtst-dev xvfb evilwm
)

nv_step() {
  echo "== $*"
}

# nv_install_packages PACKAGE...: installs those that are missing (as root), or
# prints the apt-get line and stops.
nv_install_packages() {
  local missing=()
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive apt-get update -q
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
  else
    echo "Missing Debian packages. Run as root:"
    echo "  apt-get install -y ${missing[*]}"
    exit 1
  fi
}

# nv_configure DIR [cmake options...]: configures DIR; the options apply on every
# call, so a folder keeps one configuration.
nv_configure() {
  local dir=$1
  shift
  cmake -S "$NV_ROOT" -B "$NV_ROOT/$dir" -G Ninja "$@" >/dev/null
}

# nv_build DIR [TARGET...]: builds the targets (everything without any).
nv_build() {
  local dir=$1
  shift
  local targets=()
  for target in "$@"; do targets+=(--target "$target"); done
  cmake --build "$NV_ROOT/$dir" "${targets[@]}"
}
