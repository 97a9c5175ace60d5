/*
 * Holds the control tables of the main window, the strip under it and the about box as
 * compile-time data, and hands them out by reference. Each DialogSpec is a size plus a span over
 * its array, so the entries are never copied. ControlFactory walks a table in order to create,
 * stack and chain the widgets, which makes moving a row a change of behaviour. Texts are only
 * marked for translation here; the factory looks them up when it builds a widget, under the same
 * "DialogLayout" context.
 */
#include "ui/DialogLayout.h"

#include "res/StringTable.h"
#include "res/Translate.h"

#include <array>

namespace tarvik {
namespace {

using K = ControlKind;
// Short name for the rows without a number. Such controls get no object name and no entry in
// BuiltControls::byId, so they can be reached only by their position in the table.
constexpr int N = kNoControlId;

// In the factory kSunken does more than draw the border: it also centres the line vertically and
// turns word wrap off. kNotify is not read there.
constexpr std::uint32_t kResultText = kAlignCenter | kNotify | kSunken;
// kDigitsOnly brings the digit validator and kBorder the edit's frame.
constexpr std::uint32_t kNumberEdit = kBorder | kTabStop | kDigitsOnly | kAutoHScroll;
constexpr std::uint32_t kList = kVScroll | kTabStop;

// Row order carries meaning. The tab stops run from the results list through the edits and drop
// lists of the panel to 1033 and 1034. The hidden edit 1034 covers the same area as the prompt
// 1000, and coming later in the table it lies on top once shown. Frames and group boxes may stand
// anywhere among the rows, since BuildControls lowers them afterwards. For a drop list the last
// size figure is the height of the opened list, hence 240 for 1026. Keep numbers unique:
// FindControl returns the first match, while byId keeps the last.
constexpr std::array kMeterControls{
    ControlSpec{1015, K::Label, kResultText, "", 39, 25, 150, 10, true, true},
    ControlSpec{1017, K::Label, kResultText, "", 44, 48, 66, 10, true, true},
    ControlSpec{1018, K::Label, kResultText, "", 118, 48, 66, 10, true, true},
    ControlSpec{1022, K::Label, kResultText, "", 39, 66, 72, 10, true, true},
    ControlSpec{1023, K::Label, kResultText, "", 117, 66, 72, 10, true, true},
    ControlSpec{1016, K::Label, kResultText, "", 39, 80, 150, 10, true, true},
    ControlSpec{1013, K::ListBox,
                kBorder | kVScroll | kTabStop | kExtendedSel | kNotify | kNoIntegralHeight, "", 197,
                19, 105, 111, true, true},
    ControlSpec{1007, K::Edit, kNumberEdit, "", 359, 6, 30, 12, true, true},
    ControlSpec{1008, K::Edit, kNumberEdit, "", 359, 21, 30, 12, true, true},
    ControlSpec{1009, K::Edit, kNumberEdit, "", 359, 36, 30, 12, true, true},
    ControlSpec{1026, K::DropList, kList, "", 329, 66, 61, 240, true, true},
    ControlSpec{1019, K::Edit, kNumberEdit, "", 359, 88, 26, 12, true, true},
    ControlSpec{1020, K::DropList, kList, "", 359, 103, 26, 39, true, true},
    ControlSpec{1021, K::DropList, kList, "", 346, 119, 40, 100, true, true},
    ControlSpec{1000, K::Label, kAlignLeft | kNoWrap,
                TARVIK_TRANSLATE_NOOP("DialogLayout", "Step 1: press Load or Record ..."), 201, 5,
                98, 10, true, true},
    ControlSpec{1005, K::ProgressBar, kStyleNone, "", 2, 134, 300, 6, true, true},
    ControlSpec{N, K::EtchedFrame, kStyleNone, "", 198, 2, 104, 14, true, true},
    ControlSpec{1006, K::EtchedFrame, kStyleNone, "", 305, 2, 89, 138, true, true},
    ControlSpec{N, K::Label, kAlignLeft, TARVIK_TRANSLATE_NOOP("DialogLayout", "Distance, mm"), 309,
                8, 48, 8, true, true},
    ControlSpec{N, K::Label, kAlignLeft, TARVIK_TRANSLATE_NOOP("DialogLayout", "Noise level, %"),
                309, 23, 48, 8, true, true},
    ControlSpec{N, K::Label, kAlignLeft, TARVIK_TRANSLATE_NOOP("DialogLayout", "Skip time, ms"),
                309, 39, 48, 8, true, true},
    ControlSpec{N, K::EtchedFrame, kStyleNone, "", 2, 20, 192, 75, true, true},
    ControlSpec{N, K::Label, kAlignLeft, TARVIK_TRANSLATE_NOOP("DialogLayout", "File info"), 5, 26,
                28, 8, true, false},
    ControlSpec{N, K::EtchedHLine, kStyleNone, "", 39, 61, 151, 1, true, true},
    ControlSpec{N, K::Label, kAlignLeft, TARVIK_TRANSLATE_NOOP("DialogLayout", "Results"), 5, 80,
                27, 8, true, false},
    ControlSpec{N, K::EtchedVLine, kStyleNone, "", 113, 38, 1, 25, true, true},
    ControlSpec{N, K::Label, kAlignLeft, TARVIK_TRANSLATE_NOOP("DialogLayout", "1st channel"), 57,
                37, 40, 8, true, false},
    ControlSpec{N, K::Label, kAlignLeft, TARVIK_TRANSLATE_NOOP("DialogLayout", "2nd channel"), 133,
                37, 40, 8, true, false},
    ControlSpec{N, K::EtchedVLine, kStyleNone, "", 188, 38, 1, 25, true, true},
    ControlSpec{N, K::EtchedVLine, kStyleNone, "", 39, 38, 1, 25, true, true},
    ControlSpec{N, K::Label, kAlignLeft, TARVIK_TRANSLATE_NOOP("DialogLayout", "Time, sec"), 5, 49,
                33, 8, true, false},
    ControlSpec{N, K::GroupBox, kStyleNone, TARVIK_TRANSLATE_NOOP("DialogLayout", "Record"), 310,
                79, 80, 56, true, true},
    ControlSpec{N, K::Label, kAlignLeft | kNoWrap,
                TARVIK_TRANSLATE_NOOP("DialogLayout", "Timeout, ms"), 313, 90, 42, 8, true, true},
    ControlSpec{N, K::Label, kAlignLeft | kNoWrap,
                TARVIK_TRANSLATE_NOOP("DialogLayout", "Digits, bits"), 314, 106, 42, 8, true, true},
    ControlSpec{N, K::Label, kAlignLeft | kNoWrap,
                TARVIK_TRANSLATE_NOOP("DialogLayout", "Rate, Hz"), 314, 122, 30, 8, true, true},
    ControlSpec{N, K::Label, kAlignLeft, TARVIK_TRANSLATE_NOOP("DialogLayout", "Base"), 309, 69, 20,
                8, true, true},
    ControlSpec{N, K::Label, kAlignLeft, TARVIK_TRANSLATE_NOOP("DialogLayout", "Terr/Serr"), 5, 66,
                32, 8, true, false},
    ControlSpec{N, K::EtchedFrame, kStyleNone, "", 2, 99, 192, 31, true, true},
    ControlSpec{1029, K::GrayRect, kNotify | kSunken, "", 7, 105, 50, 10, false, true},
    ControlSpec{1030, K::BlackRect, kNotify | kSunken, "", 7, 115, 100, 10, false, true},
    ControlSpec{1031, K::Label, kAlignRight, "", 109, 106, 80, 8, true, true},
    ControlSpec{1032, K::Label, kAlignRight, "", 109, 116, 80, 8, true, true},
    ControlSpec{1033, K::PushButton, kTabStop | kSunken,
                TARVIK_TRANSLATE_NOOP("DialogLayout", "Calibrate sound card"), 310, 51, 80, 12,
                true, false},
    ControlSpec{1034, K::Edit, kBorder | kTabStop | kAutoHScroll, "", 197, 2, 105, 14, false, true},
};

// The span points into the array, which therefore has to have static storage. The size leaves two
// units around the panel frame 1006: it ends at 305 + 89 = 394 of 396 across and 2 + 138 = 140 of
// 142 down.
constexpr DialogSpec kMeterDialog{396, 142, kMeterControls};

// A label in the grey of the template's own ("Results"), the figure in a sunken field like
// the speed's right under the template's column of results and the note beside it; below
// them, why the figure is in doubt, and the skew in use. All left of the settings panel, which
// may be hidden.
constexpr std::array kPreciseControls{
    ControlSpec{1062, K::Label, kAlignLeft, "", 5, 145, 32, 8, true, false},
    ControlSpec{1060, K::Label, kResultText, "", 39, 144, 150, 10, true, true},
    ControlSpec{1061, K::Label, kAlignLeft | kNoWrap, "", 197, 145, 105, 8, true, true},
    ControlSpec{1063, K::Label, kAlignLeft | kNoWrap, "", 39, 155, 263, 8, true, true},
    ControlSpec{1064, K::Label, kAlignLeft | kNoWrap, "", 39, 165, 263, 8, true, true},
};

// The height counts from the top of the window, not of the strip. The first row starts at 144,
// below the main template's 142, and the last ends at 165 + 8 = 173. The widest rows end at 39 +
// 263 = 302, short of kPanelLeft at 305.
constexpr DialogSpec kPreciseStrip{396, 176, kPreciseControls};

// The group boxes enclose their labels by coordinates alone; nothing here is a child of a box. The
// first box spans 27 to 119 and its last label ends at 98 + 18 = 116, so a longer text or a moved
// row needs these sums checked again. The link labels 1001 and 1002 show the header's address
// constants directly, so changing a constant changes the visible text.
constexpr std::array kAboutControls{
    ControlSpec{1, K::PushButton, kSunken | kTabStop,
                TARVIK_TRANSLATE_NOOP("DialogLayout", "Yeah, it's so cool ..."), 32, 15, 118, 12,
                true, false},
    ControlSpec{1024, K::Picture, kAlignCenter, "", 156, 4, 62, 22, true, true},
    ControlSpec{1001, K::Label, kAlignLeft, kAuthorMail, 8, 128, 90, 9, true, false},
    ControlSpec{1002, K::Label, kAlignLeft, kAuthorHome, 108, 128, 100, 9, true, false},
    ControlSpec{1003, K::Label, kAlignRight, "\u00b6", 206, 109, 8, 8, true, false},
    ControlSpec{N, K::Icon, kStyleNone, "", 4, 4, 20, 20, true, true},
    ControlSpec{N, K::Label, kAlignCenter, kCopyright, 32, 4, 120, 8, true, true},
    ControlSpec{N, K::GroupBox, kStyleNone, TARVIK_TRANSLATE_NOOP("DialogLayout", "Disclamer"), 4,
                27, 214, 92, true, true},
    ControlSpec{1004, K::GroupBox, kStyleNone, "", 4, 120, 214, 22, true, true},
    ControlSpec{N, K::Label, kAlignCenter,
                TARVIK_TRANSLATE_NOOP("DialogLayout",
                                      "This program is free for personal use. You may copy it as "
                                      "it is, together with this notice."),
                8, 35, 202, 17, true, true},
    ControlSpec{N, K::Label, kAlignCenter,
                TARVIK_TRANSLATE_NOOP("DialogLayout",
                                      "It comes as it is, without any warranty. The author "
                                      "answers for no damage to your computer, sound card, gun, "
                                      "target or anything else that using the program, or being "
                                      "unable to use it, may cause. Keep to the safety rules of "
                                      "shooting."),
                8, 54, 200, 43, true, true},
    ControlSpec{
        N, K::Label, kAlignCenter,
        TARVIK_TRANSLATE_NOOP("DialogLayout", "By using this program you agree to these terms."), 8,
        98, 191, 18, true, true},
};

// Four units remain beyond the group boxes, which end at 4 + 214 = 218 across and 120 + 22 = 142
// down.
constexpr DialogSpec kAboutDialog{222, 146, kAboutControls};

} // namespace

// The tables live as long as the program, so callers may keep this reference, and pointers from
// FindControl into it, without copying.
const DialogSpec& MeterDialogLayout() {
    return kMeterDialog;
}

const DialogSpec& PreciseStripLayout() {
    return kPreciseStrip;
}

const DialogSpec& AboutDialogLayout() {
    return kAboutDialog;
}

// The early return matters because many rows share kNoControlId: without it, a search of the main
// table would return the etched frame at 198, 2 as if it had been asked for.
const ControlSpec* FindControl(const DialogSpec& dialog, int id) {
    if (id == kNoControlId)
        return nullptr;
    for (const ControlSpec& c : dialog.controls)
        if (c.id == id)
            return &c;
    return nullptr;
}

} // namespace tarvik
