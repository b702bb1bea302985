// jigsaw_boards: every jigsaw board of the game from one description of grids and variants.
// Each interior edge of a grid gets a knob on one side and the matching hole on the other,
// drawn with the same three Bezier curves, so neighbours fit exactly. Writes, per piece, the
// silhouette (mask) and the outline with its bevel (details), per variant the grid picture
// under the board, and one data file with every piece's place, outline and triangles.
// Usage: jigsaw_boards --description boards.json --palette palette.json --out-dir DIR
//        --data OUT.json
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "svg.h"
#include "tool_common.h"

namespace {

struct Point {
    double x = 0.0;
    double y = 0.0;
};
Point operator+(Point a, Point b) {
    return {a.x + b.x, a.y + b.y};
}
Point operator-(Point a, Point b) {
    return {a.x - b.x, a.y - b.y};
}
Point operator*(Point a, double s) {
    return {a.x * s, a.y * s};
}

// One edge: the start point and three cubic segments (9 control points after the start),
// board units with y up.
struct Edge {
    // Points 0, 3, 6 and 9 lie on the curve; the others are Bezier controls. Neighbouring segments
    // share points 3 and 6.
    std::array<Point, 10> p;
    // When set, the readers below use just the end points instead of the three curves.
    bool straight = false;

    // A cubic with its control points in reverse order is the same curve run backwards, so both
    // neighbours of a cut get the same shape.
    Edge Reversed() const {
        Edge r = *this;
        for (int i = 0; i < 10; ++i)
            r.p[static_cast<std::size_t>(i)] = p[static_cast<std::size_t>(9 - i)];
        return r;
    }
};

// A small deterministic generator, so a seed gives the same board on every machine.
class Lcg {
  public:
    // The arithmetic relies on unsigned wraparound at 32 bits, which is the same on every
    // platform.
    explicit Lcg(uint32_t seed) : _state(seed * 2654435761u + 1u) {}
    double Next() {
        _state = _state * 1664525u + 1013904223u;
        // Drops the low 8 bits, the least random ones in a generator of this kind. The remaining
        // 24 give a value from 0 up to but not including 1.
        return static_cast<double>(_state >> 8) / static_cast<double>(1u << 24);
    }
    double Range(double a, double b) { return a + (b - a) * Next(); }

  private:
    uint32_t _state;
};

// Shape of one cut. The sign picks the side the knob bulges to: with 1 it goes left of the
// direction of travel, which for Bottom and Right is into the piece itself, so that piece gets the
// hole and its neighbour the knob. The other values are small shifts, as fractions of the edge
// length.
struct Knob {
    int sign = 1;
    double a = 0, b = 0, c = 0, d = 0, e = 0;
};

// A null knob means a border edge, whose points are spaced evenly on the line so that point 9 is
// still its end.
Edge MakeEdge(Point from, Point to, const Knob* knob, double tab) {
    Edge edge;
    if (!knob) {
        edge.straight = true;
        for (int i = 0; i < 10; ++i)
            edge.p[static_cast<std::size_t>(i)] =
                from + (to - from) * (static_cast<double>(i) / 9.0);
        return edge;
    }
    const Point along = to - from;
    const Point normal{-along.y, along.x};  // left of the direction of travel
    // l runs along the edge and w across it, both as fractions of the edge length, so one knob
    // description fits any cell size.
    auto at = [&](double l, double w) { return from + along * l + normal * (w * knob->sign); };
    const double t = tab, a = knob->a, b = knob->b, c = knob->c, d = knob->d, e = knob->e;
    // With t = 0.09 and no shifts the neck joints sit at 0.41 and 0.59 along and 0.09 across, and
    // the head controls at 0.32 and 0.68 along and 0.27 across, so the head is wider than the neck
    // and locks. The controls on either side of each joint mirror each other through it for any a
    // to e, which keeps the curve smooth there; a change to one of them needs the same change to
    // its partner.
    edge.p = {at(0.0, 0.0),
              at(0.2, a),
              at(0.5 + b + d, -t + c),
              at(0.5 - t + b, t + c),
              at(0.5 - 2.0 * t + b - d, 3.0 * t + c),
              at(0.5 + 2.0 * t + b - d, 3.0 * t + c),
              at(0.5 + t + b, t + c),
              at(0.5 + b + d, -t + c),
              at(0.8, e),
              at(1.0, 0.0)};
    return edge;
}

Point Cubic(Point p0, Point p1, Point p2, Point p3, double t) {
    const double u = 1.0 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

// The edge as a polyline without its last point.
void Sample(const Edge& edge, int perCurve, std::vector<Point>& out) {
    // The last point is left out because the next edge starts on it; a closed boundary then has no
    // duplicates. A straight edge adds one point and a curved one 3 * perCurve, so 42 at 14
    // samples.
    if (edge.straight) {
        out.push_back(edge.p[0]);
        return;
    }
    for (int s = 0; s < 3; ++s) {
        const auto k = static_cast<std::size_t>(s * 3);
        for (int i = 0; i < perCurve; ++i)
            out.push_back(Cubic(edge.p[k], edge.p[k + 1], edge.p[k + 2], edge.p[k + 3],
                                static_cast<double>(i) / perCurve));
    }
}

// Twice the signed area of the triangle: positive when o, a, b turn left, zero when they are in
// line.
double Cross(Point o, Point a, Point b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Shoelace sum over each side, with j trailing i and starting at the last point to close the
// outline. Counter-clockwise outlines come out positive with y up.
double Area(const std::vector<Point>& poly) {
    double area = 0.0;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
        area += poly[j].x * poly[i].y - poly[i].x * poly[j].y;
    return area / 2.0;
}

// Expects a, b, c counter-clockwise. Points on or very near a side do not count as inside, so an
// outline that merely touches an ear does not block it.
bool InTriangle(Point p, Point a, Point b, Point c) {
    const double d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
    return d1 > 1e-9 && d2 > 1e-9 && d3 > 1e-9;
}

// Ear clipping of a counter-clockwise simple polygon.
std::vector<uint32_t> Triangulate(const std::vector<Point>& poly, const std::string& where) {
    // Indices of the corners not yet cut off, in outline order. For a square the first ear is (3,
    // 0, 1), which leaves 1, 2, 3 as the final triangle. The outline needs at least three points;
    // a piece brings at least one from each of its four edges.
    std::vector<uint32_t> left(poly.size());
    for (std::size_t i = 0; i < poly.size(); ++i) left[i] = static_cast<uint32_t>(i);
    std::vector<uint32_t> tris;
    std::size_t guard = 0;
    while (left.size() > 3) {
        bool clipped = false;
        const std::size_t n = left.size();
        for (std::size_t i = 0; i < n; ++i) {
            // Adding n before subtracting keeps the unsigned index from wrapping below zero.
            const uint32_t ia = left[(i + n - 1) % n], ib = left[i], ic = left[(i + 1) % n];
            const Point a = poly[ia], b = poly[ib], c = poly[ic];
            const double turn = Cross(a, b, c);
            // Such a corner has no area, so it goes without a triangle. Kept, it could never be
            // clipped as an ear.
            if (std::fabs(turn) < 1e-10) {  // collinear: drop the middle point
                left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
                break;
            }
            // A right turn is a dent in the outline; a triangle here would lie outside the piece.
            if (turn < 0) continue;
            bool blocked = false;
            // An ear may be cut off only if no other remaining corner lies inside it, otherwise
            // the triangle would cover part of the outside.
            for (uint32_t k : left)
                if (k != ia && k != ib && k != ic && InTriangle(poly[k], a, b, c)) {
                    blocked = true;
                    break;
                }
            if (blocked) continue;
            tris.insert(tris.end(), {ia, ib, ic});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        // A pass that finds nothing to remove means the outline has no ear left, as can happen
        // when it crosses itself. Otherwise each pass removes one corner, so the loop ends.
        if (!clipped || ++guard > poly.size() * 4)
            zvtools::Fail(where + ": outline cannot be filled");
    }
    tris.insert(tris.end(), {left[0], left[1], left[2]});
    // The triangles must add up to the area of the outline, within one part in ten thousand. This
    // catches outlines that clip without complaint but cover some area twice.
    double sum = 0.0;
    for (std::size_t t = 0; t < tris.size(); t += 3)
        sum += Cross(poly[tris[t]], poly[tris[t + 1]], poly[tris[t + 2]]) / 2.0;
    if (std::fabs(sum - Area(poly)) > Area(poly) * 1e-4)
        zvtools::Fail(where + ": outline overlaps itself");
    return tris;
}

// Fixed notation with three decimals keeps exponents out of the SVG and the text short: 12.5 gives
// "12.5" and 100 gives "100".
std::string Num(double v) {
    std::ostringstream s;
    s.setf(std::ios::fixed);
    s.precision(3);
    s << v;
    std::string text = s.str();
    while (!text.empty() && text.back() == '0') text.pop_back();
    // The point stops the zero stripping, so the zeros of 100 survive; then the point itself goes.
    if (!text.empty() && text.back() == '.') text.pop_back();
    // A tiny negative such as -0.0001 prints as "-0.000" and is reduced to "-0".
    return text == "-0" ? "0" : text;
}

// Holds each interior cut once, so two neighbouring pieces read the same knob. Cells are square
// with their side taken from the columns, so rows must equal columns for the grid to fill the
// board, as Run makes sure.
struct Grid {
    int columns = 0;
    int rows = 0;
    double cell = 0.0;
    double size = 0.0;
    double tab = 0.09;
    std::vector<Knob> horizontal;  // (rows - 1) x columns, between row r (above) and r + 1
    std::vector<Knob> vertical;    // rows x (columns - 1), between column c and c + 1

    // Board units, y up, origin at the bottom-left corner; row 0 is the top row.
    double Top(int r) const { return size - cell * r; }
    // Runs left to right. The last row has no neighbour below and gets a straight edge.
    Edge Bottom(int r, int c) const {
        const Knob* k =
            r < rows - 1 ? &horizontal[static_cast<std::size_t>(r * columns + c)] : nullptr;
        return MakeEdge({cell * c, Top(r + 1)}, {cell * (c + 1), Top(r + 1)}, k, tab);
    }
    // Runs upwards. Each row has columns - 1 knobs, hence the different row stride from Bottom.
    Edge Right(int r, int c) const {
        const Knob* k =
            c < columns - 1 ? &vertical[static_cast<std::size_t>(r * (columns - 1) + c)] : nullptr;
        return MakeEdge({cell * (c + 1), Top(r + 1)}, {cell * (c + 1), Top(r)}, k, tab);
    }
    // A piece's boundary counter-clockwise from its bottom-left corner.
    std::array<Edge, 4> Boundary(int r, int c) const {
        // Left and top come from the neighbour's Right and Bottom, turned round. In a 2 x 2 grid
        // the piece at row 1, column 1 takes its left from vertical[1] and its top from
        // horizontal[1].
        Edge left = c > 0 ? Right(r, c - 1).Reversed()
                          : MakeEdge({0.0, Top(r)}, {0.0, Top(r + 1)}, nullptr, tab);
        Edge top = r > 0 ? Bottom(r - 1, c).Reversed()
                         : MakeEdge({cell * (c + 1), size}, {cell * c, size}, nullptr, tab);
        // Each edge ends where the next begins and the last one closes the loop. PathData and
        // Sample depend on this order.
        return {Bottom(r, c), Right(r, c), top, left};
    }
};

Grid MakeGrid(int columns, int rows, double size, double tab, uint32_t seed, double jitter) {
    Grid g;
    g.columns = columns;
    g.rows = rows;
    g.size = size;
    g.cell = size / columns;
    g.tab = tab;
    Lcg random(seed);
    // Takes six draws for each knob, in this order. Adding, removing or swapping a draw changes
    // the boards of all existing seeds.
    auto knob = [&] {
        Knob k;
        k.sign = random.Next() < 0.5 ? 1 : -1;
        k.a = random.Range(-jitter, jitter);
        k.b = random.Range(-jitter, jitter);
        k.c = random.Range(-jitter, jitter);
        k.d = random.Range(-jitter, jitter);
        k.e = random.Range(-jitter, jitter);
        return k;
    };
    // A 2 x 2 grid gets two knobs here and two below. The order of these loops is part of what a
    // seed means, too.
    for (int i = 0; i < (rows - 1) * columns; ++i) g.horizontal.push_back(knob());
    for (int i = 0; i < rows * (columns - 1); ++i) g.vertical.push_back(knob());
    return g;
}

// Looks at the sides alone, not the small shifts, so boards that differ just in their wiggles
// compare as equal. With four cuts a 2 x 2 grid has 16 patterns, which caps its variants at 16.
std::vector<int> Pattern(const Grid& g) {
    std::vector<int> signs;
    for (const Knob& k : g.horizontal) signs.push_back(k.sign);
    for (const Knob& k : g.vertical) signs.push_back(k.sign);
    return signs;
}

// SVG path data of a boundary in a picture whose top-left corner is `origin` (board units).
std::string PathData(const std::array<Edge, 4>& edges, Point origin) {
    // Flips y, since board units go up and SVG goes down: with origin (0, 500) the board's
    // bottom-left corner becomes "0,500".
    auto svg = [&](Point p) { return Num(p.x - origin.x) + "," + Num(origin.y - p.y); };
    std::string d = "M" + svg(edges[0].p[0]);
    // One move at the start is enough, because every edge continues from the end of the one
    // before.
    for (const Edge& e : edges) {
        if (e.straight) {
            d += " L" + svg(e.p[9]);
            continue;
        }
        for (int s = 0; s < 3; ++s) {
            const auto k = static_cast<std::size_t>(s * 3);
            d += " C" + svg(e.p[k + 1]) + " " + svg(e.p[k + 2]) + " " + svg(e.p[k + 3]);
        }
    }
    return d + " Z";
}

// The viewBox equals the size, so one SVG unit is one board unit in the paths and stroke widths.
std::string Header(double w, double h) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(w) + "\" height=\"" + Num(h) +
           "\" viewBox=\"0 0 " + Num(w) + " " + Num(h) + "\">";
}

void Render(const std::string& svg, const zvtools::Palette& palette,
            const std::filesystem::path& out, const std::string& name) {
    // Colours are filled in before parsing, and name stands for the source in messages, as this
    // SVG has no file.
    const std::string text = zvtools::ApplyPalette(svg, palette, name);
    zvtools::SvgDocument document(text, name, out.parent_path());
    std::filesystem::create_directories(out.parent_path());
    // Two pixels per board unit: a piece 209 units wide becomes a picture of 418 pixels.
    document.WritePng(out, 2.0);
}

// Both widths are in board units and can be overridden by the description.
struct Style {
    double outline = 4.0;
    double bevel = 3.0;
};

// Reads the settings, then walks levels, variants and pieces, writing pictures as it goes and
// collecting the data. An error stops the run at once, and pictures already written stay.
void Run(const zvtools::Args& args) {
    const std::filesystem::path descriptionPath = args.Get("description");
    const nlohmann::json description = zvtools::LoadJson(descriptionPath);
    const std::string where = descriptionPath.string();
    const zvtools::Palette palette = zvtools::LoadPalette(args.Get("palette"));
    const std::filesystem::path outDir = args.Get("out-dir");
    const std::string assetPath = zvtools::StringAt(description, "assetPath", where);
    const double size = zvtools::NumberAt(description, "boardSize", where);
    const double tab = zvtools::NumberOr(description, "tab", 0.09, where);
    const double jitter = zvtools::NumberOr(description, "jitter", 0.03, where);
    const int perCurve = zvtools::IntOr(description, "samplesPerCurve", 14, where);
    Style style;
    style.outline = zvtools::NumberOr(description, "outline", style.outline, where);
    style.bevel = zvtools::NumberOr(description, "bevel", style.bevel, where);
    if (size <= 0.0 || tab <= 0.0 || tab > 0.12 || perCurve < 2)
        zvtools::Fail(where + ": bad sizes");

    nlohmann::json data;
    data["boardSize"] = size;
    data["levels"] = nlohmann::json::array();
    const nlohmann::json& levels = description.at("levels");
    for (std::size_t li = 0; li < levels.size(); ++li) {
        const nlohmann::json& level = levels[li];
        const std::string lw = where + " level " + std::to_string(li);
        const int n = zvtools::IntOr(level, "grid", 0, lw);
        // A level without "grid" reads as 0 and fails here as well.
        if (n < 2 || n > 8) zvtools::Fail(lw + ": grid must be 2 to 8");
        const double scaleFactor = zvtools::NumberAt(level, "scaleFactor", lw);
        nlohmann::json levelOut;
        levelOut["totalPieces"] = n * n;
        levelOut["variants"] = nlohmann::json::array();
        // Starts afresh for each level, so variants are compared within one level.
        std::vector<std::vector<int>> patterns;
        const nlohmann::json& variants = level.at("variants");
        for (std::size_t vi = 0; vi < variants.size(); ++vi) {
            const std::string vw = lw + " variant " + std::to_string(vi);
            const auto seed = static_cast<uint32_t>(zvtools::IntOr(variants[vi], "seed", 1, vw));
            const Grid grid = MakeGrid(n, n, size, tab, seed, jitter);
            const std::vector<int> pattern = Pattern(grid);
            for (const std::vector<int>& other : patterns)
                if (other == pattern)
                    zvtools::Fail(vw + ": same knobs and holes as another variant");
            patterns.push_back(pattern);

            const std::string folder = "L" + std::to_string(li) + "V" + std::to_string(vi);
            // The head's controls reach at most 3 * tab + jitter of a cell past the edge, and the
            // curve stays within its controls. A cell of 125 with tab 0.09, jitter 0.03 and
            // outline 4 needs 37.5 + 4, rounded up to 42, so the piece picture is 209 units wide.
            const double margin = std::ceil(grid.cell * (3.0 * tab + jitter) + style.outline);
            const double pieceSize = grid.cell + 2.0 * margin;
            nlohmann::json variantOut;
            variantOut["grid"] = assetPath + "/" + folder + "/Grid";
            variantOut["pieceSize"] = pieceSize;
            variantOut["pieces"] = nlohmann::json::array();
            std::string cuts;
            for (int r = 0; r < n; ++r)
                for (int c = 0; c < n; ++c) {
                    // Counts row by row from the top-left piece.
                    const int id = r * n + c;
                    const std::array<Edge, 4> edges = grid.Boundary(r, c);
                    const Point centre{grid.cell * (c + 0.5), grid.Top(r) - grid.cell * 0.5};
                    // The picture's top-left corner, with the piece's cell in the middle. For the
                    // first piece of a 500 board with cells of 125 the centre is (62.5, 437.5) and
                    // the origin (-42, 542).
                    const Point origin{centre.x - pieceSize / 2.0, centre.y + pieceSize / 2.0};
                    const std::string d = PathData(edges, origin);
                    const std::string name = vw + " piece " + std::to_string(id);
                    const std::string base = folder + "/Piece" + std::to_string(id);
                    Render(Header(pieceSize, pieceSize) + "<path d=\"" + d +
                               "\" fill=\"@cloud\"/></svg>",
                           palette, outDir / (base + "Mask.png"), name + " mask");
                    const std::string shift = Num(style.bevel);
                    // Each stroke is twice the bevel wide and moved by one bevel. At a top edge
                    // with bevel 3 the white band, moved down, covers 0 to 6 units inside the
                    // piece; at a bottom edge it falls outside and the clip removes it. The dark
                    // band moves the other way and shows at the bottom and right.
                    const std::string band = Num(style.bevel * 2.0);
                    Render(
                        Header(pieceSize, pieceSize) + "<defs><clipPath id=\"shape\"><path d=\"" +
                            d +
                            "\"/></clipPath></defs><g clip-path=\"url(#shape)\">"
                            "<path d=\"" +
                            d + "\" transform=\"translate(" + shift + "," + shift +
                            ")\" fill=\"none\" stroke=\"#ffffff\" stroke-opacity=\"0.45\" stroke-width=\"" +
                            band + "\" stroke-linejoin=\"round\"/><path d=\"" + d +
                            "\" transform=\"translate(-" + shift + ",-" + shift +
                            ")\" fill=\"none\" stroke=\"@shadow\" stroke-opacity=\"0.28\" stroke-width=\"" +
                            band + "\" stroke-linejoin=\"round\"/></g><path d=\"" + d +
                            "\" fill=\"none\" stroke=\"@ink\" stroke-opacity=\"0.8\" stroke-width=\"" +
                            Num(style.outline) + "\" stroke-linejoin=\"round\"/></svg>",
                        palette, outDir / (base + "Details.png"), name + " details");
                    // The same outline again, now measured from the board's top-left corner, for
                    // the grid picture drawn after the loops.
                    cuts += "<path d=\"" + PathData(edges, {0.0, size}) + "\"/>";

                    std::vector<Point> poly;
                    for (const Edge& e : edges) Sample(e, perCurve, poly);
                    // Triangulate takes left turns for outward corners, so it needs a
                    // counter-clockwise outline.
                    if (Area(poly) <= 0.0) zvtools::Fail(name + ": outline runs clockwise");
                    nlohmann::json piece;
                    piece["id"] = id;
                    // The piece's place is its centre relative to the board's centre, with y up:
                    // (-187.5, 187.5) for the first piece in the example above.
                    piece["x"] = centre.x - size / 2.0;
                    piece["y"] = centre.y - size / 2.0;
                    piece["scaleFactor"] = scaleFactor;
                    piece["mask"] = assetPath + "/" + base + "Mask";
                    piece["details"] = assetPath + "/" + base + "Details";
                    nlohmann::json outline = nlohmann::json::array();
                    // Board units from the board's centre, rounded alike for both neighbours.
                    for (const Point& p : poly) {
                        outline.push_back(std::round((p.x - size / 2.0) * 1000.0) / 1000.0);
                        outline.push_back(std::round((p.y - size / 2.0) * 1000.0) / 1000.0);
                    }
                    piece["outline"] = outline;
                    // Indices count points, not numbers: index k means entries 2k and 2k + 1 of
                    // "outline", which lists the same points in the same order.
                    piece["triangles"] = Triangulate(poly, name);
                    variantOut["pieces"].push_back(piece);
                }
            Render(Header(size, size) + "<rect x=\"0\" y=\"0\" width=\"" + Num(size) +
                       "\" height=\"" + Num(size) +
                       "\" fill=\"@paper\"/><g fill=\"none\" stroke=\"@ink_soft\" "
                       "stroke-opacity=\"0.35\" stroke-width=\"3\" stroke-linejoin=\"round\">" +
                       cuts + "</g></svg>",
                   palette, outDir / (folder + "/Grid.png"), vw + " grid");
            levelOut["variants"].push_back(variantOut);
        }
        if (variants.empty()) zvtools::Fail(lw + ": no variants");
        data["levels"].push_back(levelOut);
    }
    // Written last, so a run that fails earlier leaves the previous data file in place.
    zvtools::WriteFileAtomic(args.Get("data"), data.dump());
}

}  // namespace

int main(int argc, char** argv) {
    // Args is built inside the body, so a malformed command line also ends as one line on stderr
    // and exit code 1.
    return zvtools::RunTool("jigsaw_boards", [&] { Run(zvtools::Args(argc, argv)); });
}
