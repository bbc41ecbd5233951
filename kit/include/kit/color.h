#pragma once

namespace kit {

// An annotation or widget colour: red, green, blue and alpha, each 0..1 (not
// clamped). Named colours are opaque; take another alpha with withAlpha:
// Color::Blue.withAlpha(0.5).
struct Color {
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    double alpha = 1.0;

    static const Color Black, White, Gray, Red, Green, Blue, Orange;

    constexpr Color() = default;
    constexpr Color(double r, double g, double b, double a = 1.0) : red(r), green(g), blue(b), alpha(a) {}

    constexpr bool operator==(const Color&) const = default;
    [[nodiscard]] constexpr Color withAlpha(double a) const { return Color(red, green, blue, a); }
};

inline constexpr Color Color::Black{0, 0, 0};
inline constexpr Color Color::White{1, 1, 1};
inline constexpr Color Color::Gray{0.5, 0.5, 0.5};
inline constexpr Color Color::Red{1, 0, 0};
inline constexpr Color Color::Green{0, 1, 0};
inline constexpr Color Color::Blue{0, 0, 1};
inline constexpr Color Color::Orange{1, 165.0 / 255.0, 0};

}  // namespace kit
