#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

/// One line of a profile: `[section]`, `name = value`, or neither; each may end in a comment. Code page 932.
struct ProfileLine {
    enum class Radix { Binary = 1, Decimal = 2, Hexadecimal = 3 };

    struct Section {};
    struct Integer {
        std::int32_t value = 0;
        Radix radix = Radix::Decimal;
    };

    std::string name;
    /// Nothing for a comment or a blank line. Texts are neither escaped nor unescaped.
    std::variant<std::monostate, Section, std::string, Integer, float> content;
    /// From its '#' on; of a line without content, all of it.
    std::string comment;

    bool HasContent() const { return !std::holds_alternative<std::monostate>(content); }
    bool IsSection() const { return std::holds_alternative<Section>(content); }

    /// Nothing, with the reason on standard output, for a line that breaks the grammar.
    static std::optional<ProfileLine> Parse(std::string_view text);
    /// Without a line end.
    std::string Text() const;
};

/// Prints one of the profile library's messages. Always false, for the caller to return.
bool ReportProfileError(std::string_view message);
