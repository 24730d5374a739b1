#pragma once
// ISO 8601 date-and-time text, read and written without any culture: "2027-03-01T10:00:00Z",
// "2027-03-01T10:00:00.1234567+01:00" or, with no zone at all, "2027-03-01 10:00:00". What a text
// without a zone means (local or universal time) is up to its reader.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Core/DateTime.h"

namespace Engine {

class DateTimeText {
public:
    struct Parsed {
        /// The date and time as written (kind Unspecified).
        DateTime wall;
        /// The written zone: "Z" is 0; nothing when the text names no zone.
        std::optional<int64_t> offsetSeconds;
        /// The instant in UTC when a zone was written (wall minus the offset).
        std::optional<DateTime> Utc() const;
    };

    /// "yyyy-MM-dd", then 'T' or ' ', "HH:mm", optional ":ss" and ".fraction" (up to 7 digits),
    /// then optional "Z" or "+HH:mm" / "-HH:mm". Fields out of range give nothing.
    static std::optional<Parsed> Parse(std::string_view text);

    /// The one stored form of an instant: "yyyy-MM-ddTHH:mm:ss.fffffffZ" (the ticks read as UTC).
    static std::string ToUtcText(DateTime utc);
    /// "yyyy-MM-ddTHH:mm:ss.fffffff+HH:mm": local ticks with their zone offset.
    static std::string ToOffsetText(DateTime local, int64_t offsetSeconds);
};

}  // namespace Engine
