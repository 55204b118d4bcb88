/*
 * Turns an entity's saved components into one compact JSON object and applies such a text back to
 * an entity. Writing visits the slots in ascending slot number, lets each slot's getter fill a
 * JSON value, turns dates into text and prints straight into one string. Reading parses the whole
 * text before it touches the entity, then hands each known member to its slot's setter, with dates
 * turned back into ticks and whole numbers pulled inside their bounds. Trouble with one member is
 * listed and the members after it are still applied.
 */
#include "core/storage/save_record.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>

#include "ecs/saving/save_slots.h"
#include "engine/core/json_text.h"
#include "engine/time/calendar.h"

namespace core::storage {
namespace {

using ecs::SavedForm;
using ecs::SavedValue;
using engine::DateTime;

// ---- dates: ISO 8601 text with the local offset, or Z for universal times ----

long LocalOffsetSecondsAt(std::int64_t utcTicks) {
    // Ticks count from a different epoch than time_t, so that distance comes off before the
    // division, which drops the part of a second.
    std::time_t seconds = static_cast<std::time_t>((utcTicks - DateTime::kUnixEpochTicks) / DateTime::kTicksPerSecond);
    std::tm local{};
    // A time the C library cannot convert counts as having no offset.
    if (localtime_r(&seconds, &local) == nullptr)
        return 0;
    return local.tm_gmtoff;
}

// Pads with zeros on the left but never cuts: 7 at width 2 gives 07, while 12345 at width 4 stays
// whole.
void AppendDigits(std::string& out, int value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width)
        out.append(static_cast<std::size_t>(width) - digits.size(), '0');
    out += digits;
}

std::string FormatDate(const DateTime& time) {
    const engine::CalendarTime c = engine::CalendarFromDateTime(time);
    std::string out;
    AppendDigits(out, c.year, 4);
    out += '-';
    AppendDigits(out, c.month, 2);
    out += '-';
    AppendDigits(out, c.day, 2);
    out += 'T';
    AppendDigits(out, c.hour, 2);
    out += ':';
    AppendDigits(out, c.minute, 2);
    out += ':';
    AppendDigits(out, c.second, 2);
    // Padding to seven digits has to come before the trailing zeros are trimmed, because leading
    // zeros carry the place value: 1200 ticks become 0001200 and then .00012. A non-zero count
    // leaves at least one digit after the trim.
    if (c.ticks != 0) {
        std::string fraction;
        AppendDigits(fraction, c.ticks, 7);
        fraction.erase(fraction.find_last_not_of('0') + 1);
        out += '.';
        out += fraction;
    }
    if (time.utc) {
        out += 'Z';
        return out;
    }
    // A local time is wall-clock time; its offset is the zone's at (about) that instant.
    const long offset = LocalOffsetSecondsAt(time.ticks - LocalOffsetSecondsAt(time.ticks) * DateTime::kTicksPerSecond);
    // The sign is written separately, so the split works on the magnitude: -12600 seconds are 210
    // minutes, written -03:30.
    const long minutes = std::labs(offset) / 60;
    out += offset < 0 ? '-' : '+';
    AppendDigits(out, static_cast<int>(minutes / 60), 2);
    out += ':';
    AppendDigits(out, static_cast<int>(minutes % 60), 2);
    return out;
}

// Takes exactly `width` digits, with no sign or space allowed. A range that runs past the end
// gives nothing, so callers may ask for any position before they know the length.
std::optional<int> ReadNumber(std::string_view text, std::size_t at, std::size_t width) {
    if (at + width > text.size())
        return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + width; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// The same instant, as a local time when an offset (or no zone) was written, universal for Z.
std::optional<DateTime> ParseDate(std::string_view text) {
    auto year = ReadNumber(text, 0, 4), month = ReadNumber(text, 5, 2), day = ReadNumber(text, 8, 2);
    auto hour = ReadNumber(text, 11, 2), minute = ReadNumber(text, 14, 2), second = ReadNumber(text, 17, 2);
    // The separators are looked at only once all six numbers were read. The seconds end at index
    // 18, so a text that gets that far is long enough for each index used here.
    if (!year || !month || !day || !hour || !minute || !second || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':')
        return std::nullopt;
    if (*month < 1 || *month > 12 || *day < 1 || *day > 31 || *hour > 23 || *minute > 59 || *second > 59 || *year < 1)
        return std::nullopt;
    std::size_t at = 19;
    int fraction = 0;
    if (at < text.size() && text[at] == '.') {
        std::size_t digits = 0;
        // At most seven digits are taken. An eighth stays unread and makes the text fail the zone
        // checks below.
        for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < 7; ++at, ++digits)
            fraction = fraction * 10 + (text[at] - '0');
        if (digits == 0)
            return std::nullopt;
        // Scales a short fraction up to ticks: .25 is read as 25, and five more factors of ten
        // make it 2500000.
        for (; digits < 7; ++digits)
            fraction *= 10;
    }
    const engine::CalendarTime calendar{*year, *month, *day, *hour, *minute, *second, fraction};
    const std::int64_t wall = engine::DateTimeFromCalendar(calendar, true).ticks;
    // With no zone written, the clock reading is kept unchanged as a local time.
    if (at == text.size())
        return DateTime{wall, false};
    if (text[at] == 'Z' && at + 1 == text.size())
        return DateTime{wall, true};
    // The offset must be the last six characters, as in +02:00. The length is tested before the
    // colon, so the colon's index stays inside the text.
    if ((text[at] != '+' && text[at] != '-') || at + 6 != text.size() || text[at + 3] != ':')
        return std::nullopt;
    auto offsetHours = ReadNumber(text, at + 1, 2), offsetMinutes = ReadNumber(text, at + 4, 2);
    if (!offsetHours || !offsetMinutes)
        return std::nullopt;
    const std::int64_t offset = (std::int64_t{*offsetHours} * 3600 + *offsetMinutes * 60) * (text[at] == '-' ? -1 : 1);
    // Goes through universal time to this machine's zone: 12:00+02:00 is 10:00 universal, which
    // becomes 15:00 local where the offset is +05:00.
    const std::int64_t utc = wall - offset * DateTime::kTicksPerSecond;
    return DateTime{utc + LocalOffsetSecondsAt(utc) * DateTime::kTicksPerSecond, false};
}

// ---- the compact writer ----

// Floating values in records come from single-precision fields; the shortest text that reads back as the same
// float is what the record keeps.
void WriteFloating(std::string& out, double value) {
    // JSON has no notation for NaN or infinity, so both are written as null.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[64];
    const float narrow = static_cast<float>(value);
    // A value that survives the trip through float is printed as a float: the float nearest 0.1,
    // widened to double, gives 0.1 and not 0.10000000149011612. Any other value is printed as a
    // double, so no precision is lost.
    const auto result = static_cast<double>(narrow) == value ? std::to_chars(buffer, buffer + sizeof buffer, narrow)
                                                             : std::to_chars(buffer, buffer + sizeof buffer, value);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    out += text;
    // Keeps a whole value a floating one when it is parsed again: 3 is written 3.0. Text with a
    // point or an exponent already reads back that way.
    if (text.find_first_of(".eE") == std::string_view::npos)
        out += ".0";
}

// Calls itself for nested arrays and objects and adds no white space. Binary and discarded values
// have no JSON text, so they share null's.
void Write(std::string& out, const SavedValue& value) {
    switch (value.type()) {
        case SavedValue::value_t::null:
        case SavedValue::value_t::discarded:
        case SavedValue::value_t::binary:
            out += "null";
            break;
        case SavedValue::value_t::boolean:
            out += value.get<bool>() ? "true" : "false";
            break;
        case SavedValue::value_t::number_integer:
            out += std::to_string(value.get<std::int64_t>());
            break;
        case SavedValue::value_t::number_unsigned:
            out += std::to_string(value.get<std::uint64_t>());
            break;
        case SavedValue::value_t::number_float:
            WriteFloating(out, value.get<double>());
            break;
        case SavedValue::value_t::string:
            engine::AppendJsonString(out, value.get_ref<const std::string&>());
            break;
        case SavedValue::value_t::array: {
            out += '[';
            bool first = true;
            for (const SavedValue& item : value) {
                if (!first)
                    out += ',';
                first = false;
                Write(out, item);
            }
            out += ']';
            break;
        }
        case SavedValue::value_t::object: {
            out += '{';
            bool first = true;
            for (const auto& [name, item] : value.items()) {
                if (!first)
                    out += ',';
                first = false;
                engine::AppendJsonString(out, name);
                out += ':';
                Write(out, item);
            }
            out += '}';
            break;
        }
    }
}

// The pointers refer to the caller's slots and hold only as long as those do. Slots with equal
// numbers keep their given order.
std::vector<const ecs::SaveSlot*> InSlotOrder(std::span<const ecs::SaveSlot> slots) {
    std::vector<const ecs::SaveSlot*> ordered;
    ordered.reserve(slots.size());
    for (const ecs::SaveSlot& slot : slots)
        ordered.push_back(&slot);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const ecs::SaveSlot* a, const ecs::SaveSlot* b) { return a->slot < b->slot; });
    return ordered;
}

// The component's own form of a stored date: the text becomes ticks; anything else is handed on as it is.
std::optional<SavedValue> DateFromRecord(const SavedValue& stored) {
    if (!stored.is_string())
        return stored;
    const auto date = ParseDate(stored.get_ref<const std::string&>());
    if (!date)
        return std::nullopt;
    // A brace list made of pairs that each start with a string becomes a JSON object, here with
    // the same two names that WriteSlot reads.
    return SavedValue{{"ticks", date->ticks}, {"utc", date->utc}};
}

// The nearest value inside the bound, for a 32-bit whole number outside it; nothing for any other value.
std::optional<SavedValue> WithinBounds(const SavedBound* bound, const SavedValue& stored) {
    if (bound == nullptr || !stored.is_number_integer())
        return std::nullopt;
    const auto value = stored.get<std::int64_t>();
    // A number beyond 32 bits, such as 3000000000, is not clamped; it goes on to the setter as
    // stored.
    if (value < INT32_MIN || value > INT32_MAX || (value >= bound->lowest && value <= bound->highest))
        return std::nullopt;
    // With a range of 0 to 9999, 12000 becomes 9999 and -5 becomes 0.
    return SavedValue(std::clamp<std::int64_t>(value, bound->lowest, bound->highest));
}

// The slot's member of the record, after a comma unless it is the first.
void WriteSlot(const engine::ecs::Context& context, engine::ecs::EntityId entity, const ecs::SaveSlot& slot,
               std::string& out) {
    if (!context.Has(entity, slot.slot))
        return;
    SavedValue value;
    slot.get(context, entity, value);
    if (slot.form == SavedForm::DateTime && value.is_object()) {
        // A date object without ticks counts as tick 0, and one without the flag as universal.
        const DateTime date{value.value("ticks", std::int64_t{0}), value.value("utc", true)};
        value = FormatDate(date);
    }
    // The opening brace is already in `out`, so a size above 1 means that a member came before.
    if (out.size() > 1)
        out += ',';
    engine::AppendJsonString(out, slot.fullClassName);
    out += ':';
    Write(out, value);
}

}  // namespace

std::string WriteSaveRecord(const engine::ecs::Context& context, engine::ecs::EntityId entity,
                            std::span<const ecs::SaveSlot> slots) {
    std::string out;
    WriteSaveRecord(context, entity, slots, out);
    return out;
}

void WriteSaveRecord(const engine::ecs::Context& context, engine::ecs::EntityId entity,
                     std::span<const ecs::SaveSlot> slots, std::string& out) {
    out.clear();
    // WriteSlot relies on this brace being there to place its commas. An entity with none of these
    // components gives {}.
    out += '{';
    // The generated tables come in slot order and are walked as they are; any other is put in order first.
    if (std::is_sorted(slots.begin(), slots.end(),
                       [](const ecs::SaveSlot& a, const ecs::SaveSlot& b) { return a.slot < b.slot; })) {
        for (const ecs::SaveSlot& slot : slots)
            WriteSlot(context, entity, slot, out);
    } else {
        for (const ecs::SaveSlot* slot : InSlotOrder(slots))
            WriteSlot(context, entity, *slot, out);
    }
    out += '}';
}

ReadOutcome ApplySaveRecord(engine::ecs::Context& context, engine::ecs::EntityId entity,
                            std::span<const ecs::SaveSlot> slots, std::string_view text, const SavedBounds& bounds,
                            std::string_view key) {
    ReadOutcome outcome;
    // With exceptions turned off, bad text comes back as a discarded value instead of a throw.
    const SavedValue record = SavedValue::parse(text.begin(), text.end(), nullptr, false);
    if (record.is_discarded() || !record.is_object()) {
        outcome.problems.push_back(record.is_discarded() ? "the text is not JSON" : "the text is not a JSON object");
        return outcome;
    }
    // Says only that the text was an object; it stays true even if each member below fails.
    outcome.readable = true;
    for (const auto& [name, stored] : record.items()) {
        // Only saved components are taken; any other name, known or not, is passed over.
        const ecs::SaveSlot* slot = ecs::FindSaveSlot(slots, name);
        if (slot == nullptr)
            continue;
        // The try block wraps a single member, so a setter that throws costs that member alone.
        try {
            if (slot->form == SavedForm::DateTime) {
                // Date slots never consult the bounds. An unreadable date is thrown to the handler
                // below, which lists it like a setter's failure.
                const auto value = DateFromRecord(stored);
                if (!value)
                    throw ecs::SavedValueError("saved value " +
                                               stored.dump(-1, ' ', false, SavedValue::error_handler_t::replace) +
                                               " is not a date and time");
                slot->set(context, entity, *value);
            } else if (const auto within = WithinBounds(bounds.Find(name), stored)) {
                // Listed before the value is set, for example as a saved value 12000 out of range
                // with 9999 used.
                outcome.problems.push_back(name + ": saved value " + stored.dump() + " is out of range; " +
                                           within->dump() + " is used");
                slot->set(context, entity, *within);
            } else {
                slot->set(context, entity, stored);
            }
        } catch (const std::exception& error) {
            outcome.problems.push_back(name + ": " + error.what());
        }
    }
    // Null means this key's record need not be whole, which differs from an empty list, where no
    // component may be lacking.
    const std::vector<std::string>* mayLack = bounds.WholeRecordMayLack(key);
    if (mayLack == nullptr)
        return outcome;
    // Looks at components the entity holds now. A member that was present but failed above counts
    // as contained, so it is not listed a second time.
    for (const ecs::SaveSlot* slot : InSlotOrder(slots)) {
        const std::string& name = slot->fullClassName;
        if (!context.Has(entity, slot->slot) || record.contains(name) ||
            std::find(mayLack->begin(), mayLack->end(), name) != mayLack->end())
            continue;
        // Read back only for the message; nothing is changed. A date appears here as ticks and
        // flag, not as text.
        SavedValue kept;
        slot->get(context, entity, kept);
        outcome.problems.push_back(name + ": missing from the record; " +
                                   kept.dump(-1, ' ', false, SavedValue::error_handler_t::replace) + " is used");
    }
    return outcome;
}

}  // namespace core::storage
