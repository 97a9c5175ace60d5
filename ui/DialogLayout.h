#pragma once
// The two dialog templates as data: every control of the main window and of the about box
// with its number, kind, style, text, place and size in dialog units and its initial state.
// The window layer builds its widgets from these tables; the order of a table is the
// creation order, the stacking order and the tab order.
#include <cstdint>
#include <span>
#include <string_view>

namespace tarvik {

inline constexpr int kNoControlId = -1;

enum class ControlKind {
    Label,       // static text
    Edit,        // one-line edit
    ListBox,     // the results list
    DropList,    // drop-down list without typing
    PushButton,  // push button
    ProgressBar, // progress bar 0..100
    EtchedFrame, // etched rectangle
    EtchedHLine, // etched horizontal line
    EtchedVLine, // etched vertical line
    GroupBox,    // frame with an optional caption
    GrayRect,    // filled grey rectangle
    BlackRect,   // filled black rectangle
    Picture,     // the maker's picture
    Icon,        // the program icon
};

// Style flags; not every flag applies to every kind.
enum ControlStyle : std::uint32_t {
    kStyleNone = 0,
    kAlignLeft = 1u << 0,
    kAlignCenter = 1u << 1,
    kAlignRight = 1u << 2,
    kNoWrap = 1u << 3,
    kNotify = 1u << 4,
    kSunken = 1u << 5,
    kBorder = 1u << 6,
    kTabStop = 1u << 7,
    kDigitsOnly = 1u << 8,
    kAutoHScroll = 1u << 9,
    kVScroll = 1u << 10,
    kExtendedSel = 1u << 11,
    kNoIntegralHeight = 1u << 12,
};

struct ControlSpec {
    int id;
    ControlKind kind;
    std::uint32_t style;
    std::string_view text;
    int x, y, w, h; // dialog units
    bool visible;
    bool enabled;
};

struct DialogSpec {
    int width, height; // dialog units of the client area
    std::span<const ControlSpec> controls;
};

// Template 102: the main window at full width, settings panel included.
const DialogSpec& MeterDialogLayout();
// Template 100: the about box at full height, contact links included.
const DialogSpec& AboutDialogLayout();
// Our own strip below template 102, the precise figure's line: the whole window's height, with
// controls only below the template's, so that none of the template's controls moves.
const DialogSpec& PreciseStripLayout();
// The control of a table by number; null when the table has none.
const ControlSpec* FindControl(const DialogSpec& dialog, int id);

// The left edge of the settings panel: everything at or right of it belongs to the panel.
inline constexpr int kPanelLeft = 305;

// Contact addresses of the about box: the texts of 1001 and 1002, and the maker's home page
// that the picture opens.
inline constexpr std::string_view kAuthorMail = "mailto:author@example.org";
inline constexpr std::string_view kAuthorHome = "https://author.example.org/";
inline constexpr std::string_view kMakerHome = "https://quendry.example.org/";

} // namespace tarvik
