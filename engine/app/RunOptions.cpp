/*
 * Turns the command line into a RunOptions value in one pass from left to right, and settles which
 * frame time to step with. Parse matches each argument against a chain of options, fetches values
 * through a lambda that moves the index on, and checks numbers with ParseNumber before it stores
 * them. The first bad argument ends the parse with a reason and no options. A repeated option
 * replaces its earlier value, except for screenshots, which add up.
 */
#include "engine/app/RunOptions.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace engine {

namespace {

// True only when the whole text is one number in T's range: "12x" stops at the x and fails.
// Leading spaces and a plus sign fail too. After a failure `out` may already hold the part that
// was read, so callers test the result first.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    if (text.empty()) return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

// An explicit frame time wins over the headless default: headless with --fixed-dt 0.02 steps by
// 0.02, not 1/60.
std::optional<double> RunOptions::EffectiveFixedDt() const {
    if (fixedDt) return fixedDt;
    if (headless) return 1.0 / 60.0;
    return std::nullopt;
}

const char* RunOptions::Usage() {
    return "Usage: quorbel [options]\n"
           "  --headless              no window and no audio device; fixed frame time\n"
           "  --size WxH              window or frame size in pixels (default 1920x1080; a window\n"
           "                          without it takes the largest 16:9 that fits the screen)\n"
           "  --frames N              quit after N frames\n"
           "  --seconds S             quit after S seconds of game time\n"
           "  --fixed-dt S            step every frame by S seconds (headless default 1/60)\n"
           "  --script FILE           play scripted input from FILE\n"
           "  --screenshot FILE@S     save the frame at S seconds as PNG (repeatable)\n"
           "  --data-dir DIR          private data folder (default $XDG_DATA_HOME/quorbel)\n"
           "  --seed N                seed of the random source\n"
           "  --log FILE              write the log to FILE\n"
           "  --now TIME              fix the wall clock: ticks, or YYYY-MM-DDTHH:MM:SS local time\n"
           "  --lang CODE             language instead of the system's (en, de, ru, zh)\n"
           "  --assets DIR            read assets from DIR\n"
           "  --demo                  the engine's demo scene instead of the game\n"
           "  --level A-S             after the first load, start stage S of area A (from 1)\n"
           "  --skip-tutorials        every tutorial counts as played (for test runs)\n"
           "  --skip-intro            a first start shows no intro (test runs)\n"
           "  --ad-result R           rewarded videos end as R: rewarded, closed or failed\n"
           "  --help                  this text\n";
}

std::optional<RunOptions> RunOptions::Parse(int argc, const char* const* argv, std::string& error) {
    RunOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Advances the loop's own index, so the value is not read again as an option. It takes the
        // next argument whatever it looks like, even one that starts with dashes.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--demo") {
            o.demo = true;
        } else if (arg == "--skip-tutorials") {
            o.skipTutorials = true;
        } else if (arg == "--help" || arg == "-h") {
            o.showHelp = true;
        } else if (arg == "--size") {
            if (!value(v)) return std::nullopt;
            size_t x = v.find('x');
            int w = 0, h = 0;
            // The test for a missing x must come first, because npos + 1 would wrap to 0.
            // "1920x1080" splits into 1920 and 1080; "1920x1080x2" fails, as "1080x2" is not a
            // whole number. Both sides may run from 16 to 16384 inclusive.
            if (x == std::string_view::npos || !ParseNumber(v.substr(0, x), w) ||
                !ParseNumber(v.substr(x + 1), h) || w < 16 || h < 16 || w > 16384 || h > 16384) {
                error = "--size wants WxH, e.g. 1920x1080";
                return std::nullopt;
            }
            o.width = w;
            o.height = h;
            o.sizeGiven = true;
        } else if (arg == "--frames") {
            int64_t n = 0;
            if (!value(v)) return std::nullopt;
            // Zero is accepted; App::Run checks the limit after a frame, so one frame still runs.
            if (!ParseNumber(v, n) || n < 0) {
                error = "--frames wants a whole number";
                return std::nullopt;
            }
            o.frames = n;
        } else if (arg == "--seconds" || arg == "--fixed-dt") {
            double s = 0;
            if (!value(v)) return std::nullopt;
            // Written as !(s >= 0) so that "nan", which from_chars accepts, is refused as well.
            // --seconds may be 0, but a frame time must lie above 0 and at most 1.
            if (!ParseNumber(v, s) || !(s >= 0) || (arg == "--fixed-dt" && !(s > 0 && s <= 1))) {
                error = std::string(arg) + " wants a number of seconds";
                return std::nullopt;
            }
            (arg == "--seconds" ? o.seconds : o.fixedDt) = s;
        } else if (arg == "--script") {
            if (!value(v)) return std::nullopt;
            o.script = v;
        } else if (arg == "--screenshot") {
            if (!value(v)) return std::nullopt;
            size_t at = v.rfind('@');
            Screenshot shot;
            if (at == std::string_view::npos || at == 0 || !ParseNumber(v.substr(at + 1), shot.atSeconds) ||
                shot.atSeconds < 0) {
                error = "--screenshot wants FILE@SECONDS";
                return std::nullopt;
            }
            shot.file = v.substr(0, at);
            // Kept in command-line order here; App::Init sorts them by time.
            o.screenshots.push_back(shot);
        } else if (arg == "--data-dir") {
            if (!value(v)) return std::nullopt;
            o.dataDir = v;
        } else if (arg == "--seed") {
            uint64_t s = 0;
            if (!value(v)) return std::nullopt;
            // The type is unsigned, so a minus sign fails.
            if (!ParseNumber(v, s)) {
                error = "--seed wants a whole number";
                return std::nullopt;
            }
            o.seed = s;
        } else if (arg == "--log") {
            if (!value(v)) return std::nullopt;
            o.logFile = v;
        } else if (arg == "--now") {
            if (!value(v)) return std::nullopt;
            // Stored as text; App::Init parses it and refuses to start on a bad value.
            o.now = v;
        } else if (arg == "--lang") {
            if (!value(v)) return std::nullopt;
            o.lang = v;
        } else if (arg == "--skip-intro") {
            o.skipIntro = true;
        } else if (arg == "--ad-result") {
            if (!value(v)) return std::nullopt;
            // Refused here because App::Init passes over a result it cannot parse without
            // reporting it.
            if (v != "rewarded" && v != "closed" && v != "failed") {
                error = "--ad-result wants rewarded, closed or failed";
                return std::nullopt;
            }
            o.adResult = v;
        } else if (arg == "--assets") {
            if (!value(v)) return std::nullopt;
            o.assetsDir = v;
        } else if (arg == "--level") {
            if (!value(v)) return std::nullopt;
            // Splits at the first dash: "2-3" is area 2, stage 3, while "-1-2" leaves the area
            // empty and fails. Only the lower bound is checked here.
            const size_t dash = v.find('-');
            int area = 0, stage = 0;
            if (dash == std::string_view::npos || !ParseNumber(v.substr(0, dash), area) ||
                !ParseNumber(v.substr(dash + 1), stage) || area < 1 || stage < 1) {
                error = "--level wants AREA-STAGE, e.g. 1-1";
                return std::nullopt;
            }
            o.level = std::pair{area, stage};
        } else {
            error = "unknown option " + std::string(arg);
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace engine
