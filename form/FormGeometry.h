// The main window's geometry, written once: its place on the screen, its
// client area and each control's place and size, in pixels of 96 dpi. The
// desktop window (mainwindow/Form1.cpp), the page (its style sheet is written
// from this table by web/MakePageCss.cpp), the command line's pictures of the
// plots side by side and the stock-form benchmark all read it. Plain C++ with
// no include of the program's, so that any of them can.
#pragma once

#include <stdexcept>
#include <string_view>

enum class TControlKind { Label, Edit, Button, Panel, CheckBox, ComboBox };

struct TControlPlace {
    std::string_view Name;  // the control's name in the window and its element's id in the page
    TControlKind Kind;
    int Left = 0;
    int Top = 0;
    int Width = 0;  // a label's width and height are 0: it takes the size of its caption
    int Height = 0;
};

// Where the window opens, and its client area: room for both panels. With
// the window manager's frame the window measures 953 x 455.
inline constexpr int kForm1Left = 192;
inline constexpr int kForm1Top = 107;
inline constexpr int kForm1ClientWidth = 945;
inline constexpr int kForm1ClientHeight = 421;

// The controls in the order the window creates them. The host panels of the
// two plots show images of 413 x 317 and 461 x 317, 10 pixels in from their
// left edges.
inline constexpr TControlPlace kForm1Controls[] = {
    {"Label1", TControlKind::Label, 205, 21},
    {"Label6", TControlKind::Label, 32, 24},
    {"Label2", TControlKind::Label, 385, 21},
    {"EdXe", TControlKind::Edit, 226, 18, 137, 21},
    {"Button1", TControlKind::Button, 718, 16, 81, 25},
    {"PanelFunc", TControlKind::Panel, 16, 56, 433, 361},
    {"PanelAE", TControlKind::Panel, 456, 56, 481, 361},
    {"EdXb", TControlKind::Edit, 56, 19, 137, 21},
    {"ChkBoxMath", TControlKind::CheckBox, 558, 20, 161, 17},
    {"CbBoxChainNum", TControlKind::ComboBox, 470, 18, 73, 21},
};

// The place of the control of that name; a name the table lacks does not
// compile where the call is a constant expression, and throws elsewhere.
constexpr const TControlPlace& Form1Place(std::string_view name)
{
    for (const TControlPlace& place : kForm1Controls)
        if (place.Name == name)
            return place;
    throw std::out_of_range("no control of that name in the window");
}

inline constexpr const TControlPlace& kFunctionPanelPlace = Form1Place("PanelFunc");
inline constexpr const TControlPlace& kErrorPanelPlace = Form1Place("PanelAE");
