// The player's manual, a small HTML page in the run folder, and "website.url",
// the link file the menu's logo opens: a player sees a working link that leads
// somewhere useful without the game reaching out to the network.
#include "assetgen.h"
#include "textures.h"

#include <string>
#include <string_view>
#include <system_error>

namespace assetgen {

namespace {

// A raw string, so quotes and backslashes need no escaping, but a closing parenthesis followed
// directly by a double quote would end it early. The text starts right after the opening
// parenthesis to make the doctype the first bytes of the page. Nothing is substituted into it:
// figures such as the level count, the volume range and the key names are plain words that have to
// be kept in step with the game by hand.
constexpr std::string_view kManual = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Moonrise Trail - the player's manual</title>
<style>
body { background: #0b0d1a; color: #d8dcf0; font-family: sans-serif; max-width: 46em; margin: 2em auto; line-height: 1.45; }
h1, h2 { color: #ffd27a; }
table { border-collapse: collapse; }
td, th { border: 1px solid #3a3f63; padding: 0.25em 0.6em; text-align: left; }
code { color: #9fe0ff; }
</style>
</head>
<body>
<h1>Moonrise Trail</h1>
<p>You are a jinn on a night-time trail of lamps, neon and fire. Each level hides
generators that keep its machines alive: switch every one of them off, then step
into a teleport to leave. Between levels the shop sells ammunition and three timed
power-ups; "Continue" in the menu resumes at the level you reached.</p>

<h2>Controls</h2>
<table>
<tr><th>Input</th><th>Action</th></tr>
<tr><td>mouse</td><td>turn and aim (and look up and down behind the jinn)</td></tr>
<tr><td>left mouse button</td><td>fire; in the menus and the shop, click</td></tr>
<tr><td>W, A, S, D</td><td>walk forward, left, back, right</td></tr>
<tr><td>1 ... 6, Q and E, mouse wheel</td><td>choose a gun</td></tr>
<tr><td>Tab</td><td>switch between the camera behind the jinn and the high camera</td></tr>
<tr><td>Esc</td><td>pause</td></tr>
<tr><td>F9</td><td>screenshot (a numbered PNG beside config.ini)</td></tr>
<tr><td>Alt+Enter</td><td>full screen on and off</td></tr>
<tr><td>F12 (in the menu)</td><td>the level editor</td></tr>
<tr><td>the key left of 1</td><td>the console</td></tr>
<tr><td>gamepad</td><td>left stick walks, right stick turns and aims, right trigger fires,
shoulder buttons switch guns, Start pauses, Back switches the camera</td></tr>
</table>

<h2>Guns</h2>
<table>
<tr><th>Gun</th><th>What it does</th></tr>
<tr><td>Blaster</td><td>a slow, steady bolt; always carried</td></tr>
<tr><td>Impulse Gun</td><td>a fast, scattering stream</td></tr>
<tr><td>Pump Gun</td><td>five bolts in a fan</td></tr>
<tr><td>R. Launcher</td><td>a rocket that bursts on walls and enemies</td></tr>
<tr><td>Flamer</td><td>a short jet of fire</td></tr>
<tr><td>Plasma Gun</td><td>fast plasma bolts</td></tr>
</table>

<h2>Power-ups</h2>
<p><b>Shield</b> keeps enemy fire from hurting you, <b>Boost</b> makes you and your
guns faster, <b>Slow Time</b> slows the world around you. Each lasts a while after
you pick it up; the shop sells longer ones.</p>

<h2>The levels</h2>
<p>Twenty-two levels lead from the first steps on the trail, past every kind of
enemy, doors, wall lifts, teleport pairs, detonators and fire, through dark and grey
levels and a boss, to the end of the journey. Each level opens with a message that
tells you what is new in it.</p>

<h2>Settings</h2>
<p>The preferences window sets the screen size, vertical sync, music, the frame
counter and the level of detail. In the console, <code>snd_volume N</code> and
<code>music_volume N</code> (0 to 100) and <code>mouse_sensitivity N</code> (10 to
400 percent) set and keep the volumes and the mouse's speed; all of them live in
config.ini beside the game.</p>

<h2>Credits</h2>
<p>Moonrise Trail and its 3D library NAVRO3D were made by the Moonrise Trail team.
Every model, picture, sound and tune is generated from code when the game is
built.</p>
</body>
</html>
)";

// A path as it stands in a file URL: the unreserved characters and "/" as they are,
// every other byte percent-encoded.
std::string file_url(const std::filesystem::path& file) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    // The loop works on bytes, not characters, so a UTF-8 letter of two bytes becomes two escapes.
    // unsigned char matters: with a signed char, a byte above 127 would be negative and the shift
    // below would give a negative index into kHex.
    for (const unsigned char c : file.string()) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '/' || c == '-' || c == '_' || c == '.' ||
                           c == '~';
        if (plain) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            // High half first, then low half: byte 0xC3 gives kHex[12] and kHex[3], so "%C3"; a
            // space, 0x20, gives "%20". A percent sign in the path is not in the plain set and
            // becomes "%25", so it can't be mistaken for an escape.
            url += kHex[c >> 4];
            url += kHex[c & 15];
        }
    }
    return url;
}

bool write_text(const std::filesystem::path& target, std::string_view text) {
    // The braces build write_file's second argument from the iterator range, so it gets exactly
    // the view's characters with no terminating zero.
    return write_file(target, {text.begin(), text.end()});
}

} // namespace

// Appends two jobs to the caller's list and writes nothing yet; the lambdas run later with the
// target path they are given. The link job only computes the manual's path and doesn't read the
// page, so the two can run in either order. The name "manual.html" stands in both and must stay
// the same, or the link would lead nowhere.
void add_manual_jobs(PictureJobs& jobs) {
    jobs.push_back({"manual.html", [](const std::filesystem::path& target) {
                        return write_text(target, kManual);
                    }});
    // The link names the manual where this run folder is, so it is written anew on
    // every build.
    jobs.push_back({"website.url", [](const std::filesystem::path& target) {
                        // With an error code, absolute() reports a failure here instead of
                        // throwing, and the job then returns false like a failed write.
                        std::error_code error;
                        const auto manual =
                            std::filesystem::absolute(target.parent_path() / "manual.html", error);
                        if (error) return false;
                        // lexically_normal removes "." and ".." by text alone, without looking at
                        // the disk: "/a/b/../run/manual.html" becomes "/a/run/manual.html". It
                        // comes before file_url so that the link holds the short form.
                        const std::string link =
                            "[InternetShortcut]\nURL=" + file_url(manual.lexically_normal()) + "\n";
                        return write_text(target, link);
                    }});
}

} // namespace assetgen
