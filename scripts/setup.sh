# Shared set-up of run.sh and test.sh: Debian packages, then configure and build.
# Sourced, not run.

NV_PACKAGES=(
  cmake ninja-build pkg-config g++ clang libclang-rt-14-dev
  libsdl2-dev libegl-dev libgl-dev libglu1-mesa-dev libegl-mesa0 libgl1-mesa-dri
  libstb-dev libvorbis-dev libxmp-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core
  libgif-dev libassimp-dev libgtest-dev libbenchmark-dev
)

nv_install_packages() {
  local missing=()
  for package in "${NV_PACKAGES[@]}"; do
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

# nv_build DIR [cmake options...]: configure (once) and build everything in DIR.
nv_build() {
  local dir=$1
  shift
  cmake -S "$NV_ROOT" -B "$NV_ROOT/$dir" -G Ninja "$@" >/dev/null
  cmake --build "$NV_ROOT/$dir"
}
