#pragma once
// Display-list entries as short lines of text, for tests that look for a
// drawing call by its coordinates:
//   "Line x1 y1 x2 y2", "Rectangle x1 y1 x2 y2", "Arc x1 y1 x2 y2 ax ay bx by",
//   "Polygon x y x y ...", "Text x y text", "Image x y".

#include "core/displaylist.h"
#include "core/utf.h"

#include <algorithm>
#include <string>
#include <vector>

namespace orv::test {

inline std::string Describe(const DisplayOp& op)
{
    const auto n = [](std::initializer_list<int> values) {
        std::string out;
        for (int v : values)
            out += " " + std::to_string(v);
        return out;
    };
    switch (op.kind) {
    case DisplayOp::Kind::Line: return "Line" + n({op.x1, op.y1, op.x2, op.y2});
    case DisplayOp::Kind::Rectangle: return "Rectangle" + n({op.x1, op.y1, op.x2, op.y2});
    case DisplayOp::Kind::Arc:
        return "Arc" + n({op.x1, op.y1, op.x2, op.y2, op.a.x(), op.a.y(), op.b.x(), op.b.y()});
    case DisplayOp::Kind::Polygon: {
        std::string out = "Polygon";
        for (const Point& p : op.points)
            out += n({p.x(), p.y()});
        return out;
    }
    case DisplayOp::Kind::Text: return "Text" + n({op.x1, op.y1}) + " " + Utf16To8(op.text);
    case DisplayOp::Kind::Image: return "Image" + n({op.x1, op.y1});
    }
    return {};
}

inline std::vector<std::string> Describe(const DisplayList& list)
{
    std::vector<std::string> out;
    for (const DisplayOp& op : list)
        out.push_back(Describe(op));
    return out;
}

inline bool Has(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

} // namespace orv::test
