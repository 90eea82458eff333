/*
 * Scans the packet's text directly for a rating and a date, building no XML tree, so malformed
 * input gives fewer answers and not a parse error. For each property it collects the prefixes
 * bound to the namespace, searches for prefix:name as an attribute or element, then converts the
 * trimmed text to a number or a date. The helpers pass views into the packet, so its bytes must
 * stay alive and unchanged until the read returns. Text that does not convert counts as absent,
 * which lets the next source of the same fact be tried.
 */
#include "core/xmp_metadata.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/metadata_values.h"

namespace quorvane {

namespace {

// The prefix list owns nothing: it refers to an array made by the braces that fill it, so build a
// Property where it is used and do not store one.
struct Property {
    std::string_view namespace_uri;
    std::initializer_list<std::string_view> usual_prefixes;
    std::string_view name;
};

constexpr std::string_view kXmpNamespace = "http://ns.adobe.com/xap/1.0/";
constexpr std::string_view kMicrosoftPhotoNamespace = "http://ns.microsoft.com/photo/1.0/";
constexpr std::string_view kExifNamespace = "http://ns.adobe.com/exif/1.0/";
constexpr std::string_view kPhotoshopNamespace = "http://ns.adobe.com/photoshop/1.0/";

// Bytes from 0x80 up count as name characters, so UTF-8 letters do not end a name; the cast is
// needed because char may be signed.
bool is_name_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.' || c == ':' || static_cast<unsigned char>(c) >= 0x80;
}
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
    return text;
}

// A quoted value starting at `at` (at its opening quote); none when it is not closed.
std::optional<std::string_view> quoted_at(std::string_view text, size_t at) {
    // The bounds test comes first because callers pass the result of skip_spaces, which may equal
    // the text's size.
    if (at >= text.size() || (text[at] != '"' && text[at] != '\'')) return std::nullopt;
    const size_t end = text.find(text[at], at + 1);
    if (end == std::string_view::npos) return std::nullopt;
    return text.substr(at + 1, end - at - 1);
}

size_t skip_spaces(std::string_view text, size_t at) {
    while (at < text.size() && is_space(text[at])) ++at;
    return at;
}

// The prefixes the packet binds to the namespace: xmlns:prefix="uri".
std::vector<std::string_view> prefixes_bound_to(std::string_view packet, std::string_view uri) {
    std::vector<std::string_view> prefixes;
    constexpr std::string_view kBinding = "xmlns:";
    for (size_t at = packet.find(kBinding); at != std::string_view::npos;
         at = packet.find(kBinding, at + 1)) {
        const size_t name_start = at + kBinding.size();
        size_t name_end = name_start;
        // The colon is a name character for value_of, but here it has to end the prefix.
        while (name_end < packet.size() && is_name_char(packet[name_end]) && packet[name_end] != ':')
            ++name_end;
        size_t value = skip_spaces(packet, name_end);
        if (name_end == name_start || value >= packet.size() || packet[value] != '=') continue;
        value = skip_spaces(packet, value + 1);
        // An unclosed value gives an empty optional, which never equals the URI. The match is
        // exact, and a binding counts for the whole packet wherever it stands.
        if (quoted_at(packet, value) == uri) prefixes.push_back(packet.substr(name_start, name_end - name_start));
    }
    return prefixes;
}

// The value of `qualified` (prefix:name) as an attribute (qualified="value") or as an
// element (<qualified ...>value</qualified>), whichever comes first.
std::optional<std::string_view> value_of(std::string_view packet, std::string_view qualified) {
    for (size_t at = packet.find(qualified); at != std::string_view::npos;
         at = packet.find(qualified, at + 1)) {
        const size_t after = at + qualified.size();
        // The name must end here: a search for xmp:Rating passes over xmp:RatingPercent. A closing
        // tag is passed over too, since the character before its name is '/', neither a space nor
        // '<'.
        if (at == 0 || (after < packet.size() && is_name_char(packet[after]))) continue;
        const char before = packet[at - 1];
        if (is_space(before)) {
            const size_t equals = skip_spaces(packet, after);
            if (equals < packet.size() && packet[equals] == '=')
                if (const auto value = quoted_at(packet, skip_spaces(packet, equals + 1))) return value;
        } else if (before == '<') {
            // The element's start tag ends at the first '>' outside its attributes' quotes.
            size_t end = after;
            while (end < packet.size() && packet[end] != '>') {
                if (packet[end] == '"' || packet[end] == '\'') {
                    const size_t close = packet.find(packet[end], end + 1);
                    // With a quote left open, the end of the tag cannot be told, so the whole
                    // search stops.
                    if (close == std::string_view::npos) return std::nullopt;
                    end = close;
                }
                ++end;
            }
            // The '/' of <xmp:Rating/> stands just before '>'; one inside a quoted attribute is
            // followed by its closing quote and does not count.
            if (end >= packet.size() || packet[end - 1] == '/') continue;  // cut off, or empty
            // Content runs only to the next tag of any kind, so an element whose value sits in a
            // child element yields just the text before that child.
            const size_t content_end = packet.find('<', end + 1);
            if (content_end == std::string_view::npos) return std::nullopt;
            return packet.substr(end + 1, content_end - end - 1);
        }
    }
    return std::nullopt;
}

std::optional<std::string_view> property_value(std::string_view packet, const Property& property) {
    std::vector<std::string_view> prefixes = prefixes_bound_to(packet, property.namespace_uri);
    // A packet that binds none to the namespace is read with the usual prefixes, those it
    // leaves unbound (one bound to another namespace means something else there).
    if (prefixes.empty())
        for (const std::string_view prefix : property.usual_prefixes)
            if (packet.find("xmlns:" + std::string(prefix) + "=") == std::string_view::npos)
                prefixes.push_back(prefix);
    for (const std::string_view prefix : prefixes) {
        const std::string qualified = std::string(prefix) + ":" + std::string(property.name);
        // The first prefix with a value decides, even if that value is empty or later fails to
        // convert; the remaining prefixes are not tried.
        if (const auto value = value_of(packet, qualified)) return trimmed(*value);
    }
    return std::nullopt;
}

// A number as XMP writes it: an integer or a real ("4", "-1", "3.0"), its whole part
// taken (a real rating of 3.5 has reached three stars, not four).
std::optional<long long> whole_number(std::string_view text) {
    if (text.empty()) return std::nullopt;
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    // The whole text must be consumed: "4 stars" fails, and so does "1e3", as the fixed format
    // stops at the 'e'. from_chars also accepts "inf" and "nan", hence the finite test; the limit
    // keeps the cast below in range.
    if (error != std::errc() || stop != end || !std::isfinite(value) || std::fabs(value) > 1e9)
        return std::nullopt;
    // Floor rounds down, not towards zero: 3.5 gives 3, but -0.5 gives -1.
    return static_cast<long long>(std::floor(value));
}

std::optional<int> rating_of(std::string_view packet) {
    if (const auto text = property_value(packet, {kXmpNamespace, {"xmp", "xap"}, "Rating"}))
        if (const auto number = whole_number(*text))
            if (const auto stars = stars_from_count(*number)) return stars;
    // Reached also when the first rating is present but is no number or no valid star count.
    if (const auto text = property_value(packet, {kMicrosoftPhotoNamespace, {"MicrosoftPhoto"}, "Rating"}))
        if (const auto number = whole_number(*text)) return stars_from_percent(*number);
    return std::nullopt;
}

std::optional<CalendarDate> taken_of(std::string_view packet) {
    // Order is preference: the second property is read only if the first is missing or holds no
    // valid date.
    for (const Property& property : {Property{kExifNamespace, {"exif"}, "DateTimeOriginal"},
                                     Property{kPhotoshopNamespace, {"photoshop"}, "DateCreated"}})
        if (const auto text = property_value(packet, property))
            if (const auto date = date_from_timestamp(*text)) return date;
    return std::nullopt;
}

}  // namespace

PictureMetadata read_xmp_metadata(std::string_view packet) { return {rating_of(packet), taken_of(packet)}; }

}  // namespace quorvane
