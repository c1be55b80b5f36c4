// Writes the page's style sheet: the look (web/page.css) followed by the
// window's geometry from its table (form/FormGeometry.h), so that the page
// places its controls where the window does without a style attribute in
// its markup. The build runs it under node.
//
//   make_page_css LOOK_CSS OUT_CSS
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
    for (const TControlPlace& place : kForm1Controls)
    {
        css << '#' << ElementId(place) << " { left: " << place.Left << "px; top: " << place.Top << "px;";
        if (place.Kind != TControlKind::Label)
            css << " width: " << place.Width << "px; height: " << place.Height << "px;";
        css << " }\n";
    }
    return css.str();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: make_page_css LOOK_CSS OUT_CSS\n";
        return 2;
    }
    std::ifstream look(argv[1], std::ios::binary);
    if (!look)
    {
        std::cerr << "make_page_css: cannot read " << argv[1] << '\n';
        return 1;
    }
    std::stringstream text;
    text << look.rdbuf();
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << text.str() << GeometryRules();
    out.close();
    if (!out)
    {
        std::cerr << "make_page_css: cannot write " << argv[2] << '\n';
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
