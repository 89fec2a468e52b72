/*
 * Answers most questions by a fixed precedence: a value set in the process, then an environment
 * variable, then a default. The set values live in one shared SystemState, while the environment
 * is read again on each call that needs it. Language and Region both take their text from
 * CurrentLocale and cut it up with the two locale parsers. OpenURL checks the address, logs it,
 * stops there in a headless run, and otherwise hands it to Launch.
 */
#include "engine/platform/SystemInfo.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {

namespace {

// The mutex guards language alone; the other fields are independent atomics, so reading two of
// them gives no common snapshot.
struct SystemState {
    std::mutex mutex;
    std::string language;                 // --lang, empty when unset
    std::atomic<int> internet{-1};        // -1 unset, else 0/1
    std::atomic<int> storeCompletes{-1};  // -1 unset, else 0/1
    std::atomic<double> storeDelay{-1};   // seconds; below 0 unset
    std::atomic<bool> headless{false};
    std::atomic<bool> quit{false};
};

SystemState& State() {
    static SystemState state;
    return state;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool EndsPart(char c) { return c == '_' || c == '-' || c == '.' || c == '@'; }

// The locale the game follows: --lang, else what the environment says messages use.
std::string CurrentLocale() {
    {
        SystemState& s = State();
        std::lock_guard lock(s.mutex);
        // The copy for the caller is made while the lock is held, so SetLanguage cannot change the
        // string midway.
        if (!s.language.empty()) return s.language;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as unset, and the next name is tried.
        if (value && *value) return value;
    }
    return {};
}

// Only text is lowered, so prefix must already be lowercase.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[i]) != prefix[i]) return false;
    return true;
}

bool IsWebAddress(std::string_view url) {
    std::size_t schemeLength = 0;
    if (StartsWithNoCase(url, "https://")) {
        schemeLength = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        schemeLength = 7;
    } else {
        return false;
    }
    if (url.size() == schemeLength) return false;
    for (char c : url) {
        // Plain char may be signed, which would make UTF-8 bytes negative and fail the test below.
        // As unsigned values they pass, while spaces, control characters and DEL are refused; a
        // NUL would also cut the argument short in Launch.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

// Starts xdg-open through a short-lived middle process, so the browser launcher is adopted by
// init and never lingers as a zombie of ours.
bool Launch(const std::string& url) {
    char program[] = "xdg-open";
    // Copied before the fork so that the child need not allocate: another thread may hold the
    // heap's lock at that moment, and in the child nothing would release it.
    std::string arg = url;
    char* argv[] = {program, arg.data(), nullptr};
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            ::execvp(program, argv);
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        // A signal may interrupt the wait. Giving up then would leave the middle process unreaped
        // and report a failure for a launch that may have worked.
        if (errno != EINTR) return false;
    }
    // This is the middle process's status, 0 once the second fork succeeded. The launcher's own
    // exit code, such as 127 when exec fails, does not arrive here.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

std::string SystemInfo::LanguageFromLocale(std::string_view locale) {
    std::size_t end = 0;
    while (end < locale.size() && !EndsPart(locale[end])) ++end;
    // The length test filters out names that are not languages: "C.UTF-8" stops at the dot with
    // length 1 and "POSIX" has length 5, so both give an empty code and Language falls back to
    // "en".
    if (end < 2 || end > 3) return {};
    std::string code;
    for (std::size_t i = 0; i < end; ++i) {
        if (!IsAsciiLetter(locale[i])) return {};
        code += Lower(locale[i]);
    }
    return code;
}

std::string SystemInfo::RegionFromLocale(std::string_view locale) {
    if (LanguageFromLocale(locale).empty()) return {};
    std::size_t start = 0;
    while (start < locale.size() && !EndsPart(locale[start])) ++start;
    // Only '_' or '-' introduces a region. "sr@latin" stops at '@' and has none.
    if (start >= locale.size() || (locale[start] != '_' && locale[start] != '-')) return {};
    ++start;
    std::size_t end = start;
    while (end < locale.size() && !EndsPart(locale[end])) ++end;
    std::string_view part = locale.substr(start, end - start);
    // A region is two letters or three digits: "zh_TW.UTF-8" gives the part "TW", and "es-419"
    // gives "419", whose digits Upper leaves alone.
    const bool letters = part.size() == 2 && IsAsciiLetter(part[0]) && IsAsciiLetter(part[1]);
    const bool digits = part.size() == 3 &&
                        std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!letters && !digits) return {};
    std::string code;
    for (char c : part) code += Upper(c);
    return code;
}

std::string SystemInfo::Language() {
    std::string code = LanguageFromLocale(CurrentLocale());
    return code.empty() ? "en" : code;
}

std::string SystemInfo::Region() { return RegionFromLocale(CurrentLocale()); }

void SystemInfo::SetLanguage(const std::string& locale) {
    SystemState& s = State();
    std::lock_guard lock(s.mutex);
    s.language = locale;
}

std::string SystemInfo::PlatformName() { return "Linux"; }

bool SystemInfo::InternetReachable() {
    // Read once, so the test for unset and the answer use the same value even if another thread
    // sets it in between.
    const int set = State().internet.load();
    if (set >= 0) return set == 1;
    const char* env = std::getenv("QUORBEL_INTERNET");
    return env && std::strcmp(env, "1") == 0;
}

void SystemInfo::SetInternetReachable(bool reachable) { State().internet.store(reachable ? 1 : 0); }

bool SystemInfo::StorePurchasesComplete() {
    const int set = State().storeCompletes.load();
    if (set >= 0) return set == 1;
    const char* env = std::getenv("QUORBEL_STORE_PURCHASES");
    // The default is the reverse of InternetReachable's: anything other than exactly "fail",
    // including no variable, means purchases complete.
    return !(env && std::strcmp(env, "fail") == 0);
}

void SystemInfo::SetStorePurchasesComplete(bool complete) { State().storeCompletes.store(complete ? 1 : 0); }

void SystemInfo::ResetStorePurchasesComplete() { State().storeCompletes.store(-1); }

double SystemInfo::StoreAnswerDelay() {
    constexpr double kLongest = 3600;
    const double set = State().storeDelay.load();
    // A set value above the limit is capped, whereas one from the environment is dropped: 7200
    // gives 3600 here but 0 below.
    if (set >= 0) return std::min(set, kLongest);
    const char* env = std::getenv("QUORBEL_STORE_DELAY");
    if (!env || !*env) return 0;
    char* end = nullptr;
    const double seconds = std::strtod(env, &end);
    // Anything but a plain number of seconds in range answers at once.
    if (end == env || *end != '\0' || !(seconds >= 0) || seconds > kLongest) return 0;
    return seconds;
}

// Negative values become 0 because the state reads them as unset. NaN fails the comparison and
// becomes 0 as well.
void SystemInfo::SetStoreAnswerDelay(double seconds) { State().storeDelay.store(seconds >= 0 ? seconds : 0); }

void SystemInfo::ResetStoreAnswerDelay() { State().storeDelay.store(-1); }

void SystemInfo::SetHeadless(bool headless) { State().headless.store(headless); }

bool SystemInfo::IsHeadless() { return State().headless.load(); }

bool SystemInfo::OpenURL(std::string_view url) {
    if (!IsWebAddress(url)) {
        // The refused text is cut to 200 bytes and its control characters replaced, so it stays on
        // one log line.
        std::string shown;
        for (char c : url.substr(0, 200))
            shown += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
        Log::Error("Open URL refused, not a web address : " + shown);
        return false;
    }
    const std::string address(url);
    Log::Info("Open URL : " + address);
    // Tested after the address check, so a headless run refuses the same addresses as a windowed
    // one.
    if (IsHeadless()) return true;
    if (!Launch(address)) {
        Log::Error("Open URL failed to start xdg-open : " + address);
        return false;
    }
    return true;
}

void SystemInfo::RequestQuit() { State().quit.store(true); }

bool SystemInfo::QuitRequested() { return State().quit.load(); }

void SystemInfo::ClearQuitRequest() { State().quit.store(false); }

}  // namespace engine
