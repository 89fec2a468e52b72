#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Raw bytes as the codecs take and give them.
using Bytes = std::vector<std::uint8_t>;

// A value, or the text of why there is none. The codecs and decoders return it instead of
// throwing; the caller decides whether the reason is worth its one log line.
template <class T>
class Expected {
public:
    // Success; implicit, so that a function can simply `return value;`.
    Expected(T value) : stored(std::move(value)) {}
    // Failure with a short reason ("gzip data truncated").
    static Expected Failure(std::string reason) {
        Expected result;
        result.why = std::move(reason);
        return result;
    }

    // True on success.
    bool HasValue() const { return stored.has_value(); }
    // The same as HasValue(), for `if (auto bytes = ...)`.
    explicit operator bool() const { return stored.has_value(); }

    // The value; only valid when HasValue().
    const T& Value() const& { return *stored; }
    T& Value() & { return *stored; }
    T&& Value() && { return std::move(*stored); }
    const T& operator*() const& { return *stored; }
    T&& operator*() && { return std::move(*stored); }
    const T* operator->() const { return &*stored; }

    // Why there is no value; empty on success.
    const std::string& Error() const { return why; }

private:
    Expected() = default;

    std::optional<T> stored;
    std::string why;
};

} // namespace engine
