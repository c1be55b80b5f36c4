// Writes the page's style sheet: the look of both layouts (web/page.css);
// the phone layout (web/phone.css) where the viewport is narrower than the
// window's client area; where it is as wide, the window's layout
// (web/window.css) with the window's geometry from its table
// (form/FormGeometry.h), so that the page places its controls where the
// window does without a style attribute in its markup. The width that
// divides the layouts is written for the page's script too. The build runs
// it under node.
//
//   make_page_css LOOK_CSS PHONE_CSS WINDOW_CSS OUT_CSS
#include "form/FormGeometry.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// The page's element of a control: the check box and the combo box are
// wrapped with their captions and buttons in an element of their own.
std::string ElementId(const TControlPlace& place)
{
    const bool wrapped = place.Kind == TControlKind::CheckBox || place.Kind == TControlKind::ComboBox;
    return std::string(place.Name) + (wrapped ? "Box" : "");
}

std::string GeometryRules()
{
    std::ostringstream css;
    css << "/* The window's geometry, written by the build from its table (form/FormGeometry.h). */\n";
    css << "#Form1 { width: " << kForm1ClientWidth << "px; height: " << kForm1ClientHeight << "px; }\n";
    css << "#Study { width: " << kForm1ClientWidth << "px; }\n";
    for (const TControlPlace& place : kForm1Controls)
    {
        css << '#' << ElementId(place) << " { left: " << place.Left << "px; top: " << place.Top << "px;";
        if (place.Kind != TControlKind::Label)
            css << " width: " << place.Width << "px; height: " << place.Height << "px;";
        css << " }\n";
    }
    return css.str();
}

bool Read(const char* path, std::string& text)
{
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open())
    {
        std::cerr << "make_page_css: cannot read " << path << '\n';
        return false;
    }
    std::stringstream content;
    content << file.rdbuf();
    text = content.str();
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5)
    {
        std::cerr << "usage: make_page_css LOOK_CSS PHONE_CSS WINDOW_CSS OUT_CSS\n";
        return 2;
    }
    std::string look, phone, window;
    if (!Read(argv[1], look) || !Read(argv[2], phone) || !Read(argv[3], window))
        return 1;
    // The panels keep the window's size in both layouts: the phone layout
    // scales them as a whole, in wrappers (PlotX for PanelX) that the script
    // sizes; until it has, a wrapper takes the width and its panel's shape,
    // which is what the script gives it on an upright phone, so that nothing
    // moves when it does.
    std::ostringstream panels, wrappers;
    for (const TControlPlace& place : kForm1Controls)
        if (place.Kind == TControlKind::Panel)
        {
            panels << '#' << place.Name << " { width: " << place.Width << "px; height: " << place.Height << "px; }\n";
            wrappers << "#Plot" << place.Name.substr(std::string_view("Panel").size()) << " { width: 100%; aspect-ratio: "
                     << place.Width << " / " << place.Height << "; }\n";
        }
    const std::string wide = "(width >= " + std::to_string(kForm1ClientWidth) + "px)";
    const std::string narrow = "(width < " + std::to_string(kForm1ClientWidth) + "px)";
    std::ofstream out(argv[4], std::ios::binary | std::ios::trunc);
    out << look << panels.str() << "/* The viewport that shows the window's layout, for the page's script. */\n"
        << ":root { --window-layout: \"" << wide << "\"; }\n"
        << "@media " << narrow << " {\n" << phone << wrappers.str() << "}\n"
        << "@media " << wide << " {\n" << window << GeometryRules() << "}\n";
    out.close();
    if (!out)
    {
        std::cerr << "make_page_css: cannot write " << argv[4] << '\n';
        std::remove(argv[4]);
        return 1;
    }
    return 0;
}
