// Movie posters (2:3) and covers (16:9), drawn on request as SVG: a gradient in a colour
// taken from the movie's id, a simple scene (sun, hills or stripes) and the title. Public and
// cacheable, like the channel logos.
#include "Api.h"
#include "MovieLookup.h"
#include "Routes.h"

#include <array>
#include <sstream>
#include <string>
#include <vector>

namespace {

using httplib::Request;
using httplib::Response;

// Two ends of one colour: light starts the gradient at the top and tints the scene, dark ends it
// at the bottom.
struct Palette {
    const char *light;
    const char *dark;
};

// The same id gives the same colours each time, so a movie's poster and cover match; id 10 takes
// entry 2. The id must not be negative, which the route's digits-only pattern ensures.
Palette paletteOf(long long id)
{
    static const std::array<Palette, 8> palettes = {{{"#e57373", "#3e0d0d"},
                                                     {"#ba68c8", "#2a0a33"},
                                                     {"#7986cb", "#0d1440"},
                                                     {"#4fc3f7", "#062a3d"},
                                                     {"#4db6ac", "#06302b"},
                                                     {"#aed581", "#1b3008"},
                                                     {"#ffb74d", "#3d2203"},
                                                     {"#f06292", "#3d0a1d"}}};
    return palettes[static_cast<std::size_t>(id) % palettes.size()];
}

// Titles go into XML text, where a raw "&" or "<" would break the picture. Reading the input one
// character at a time keeps the "&" of an added entity from being escaped again.
std::string escaped(const std::string &text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
    return out;
}

// Words gathered into lines of about `width` characters, at most `maxLines`.
std::vector<std::string> wrapped(const std::string &title, std::size_t width, std::size_t maxLines)
{
    std::vector<std::string> lines;
    std::istringstream words(title);
    std::string word;
    while (words >> word) {
        // At width 13, "The Long Road Home" becomes "The Long Road" (exactly 13) and "Home".
        // Lengths are in bytes, and a word longer than the width stays whole on its own line. Once
        // the lines are used up, the remaining words are dropped.
        if (!lines.empty() && lines.back().size() + 1 + word.size() <= width)
            lines.back() += " " + word;
        else if (lines.size() < maxLines)
            lines.push_back(word);
        else
            break;
    }
    return lines;
}

// A scene behind the title, in a w x h picture.
std::string scene(long long id, int w, int h, const Palette &palette)
{
    std::ostringstream svg;
    // Three scenes against eight palettes: a pairing repeats only after 24 consecutive ids.
    switch (id % 3) {
    case 0: // a low sun
        svg << "<circle cx=\"" << w * 0.7 << "\" cy=\"" << h * 0.3 << "\" r=\"" << h * 0.16 << "\" fill=\""
            << palette.light << "\" fill-opacity=\"0.85\"/>";
        break;
    case 1: // hills
        svg << "<path d=\"M0 " << h * 0.62 << " L" << w * 0.3 << " " << h * 0.35 << " L" << w * 0.55 << " " << h * 0.55
            << " L" << w * 0.8 << " " << h * 0.28 << " L" << w << " " << h * 0.5 << " L" << w << " " << h << " L0 " << h
            << " Z\" fill=\"" << palette.light << "\" fill-opacity=\"0.55\"/>";
        break;
    default: // diagonal stripes
        // The rotation is about the top left corner and swings the lower ends to the right, so the
        // stripes begin a full width left of the picture.
        for (int i = 0; i < 5; ++i)
            svg << "<rect x=\"" << -w + i * w * 0.45 << "\" y=\"0\" width=\"" << w * 0.12 << "\" height=\"" << h * 2
                << "\" transform=\"rotate(-30)\" fill=\"" << palette.light << "\" fill-opacity=\"0.35\"/>";
    }
    return svg.str();
}

// Later SVG elements cover earlier ones, so the order matters: gradient, scene, a dark band over
// the lower 40 percent, then the title, which stays legible on it.
std::string picture(long long id, const std::string &title, bool cover)
{
    const int w = cover ? 1280 : 400;
    const int h = cover ? 720 : 600;
    const int fontSize = cover ? 72 : 44;
    const Palette palette = paletteOf(id);
    const auto lines = wrapped(title, cover ? 22 : 13, 3);
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h << "\" viewBox=\"0 0 " << w
        << " " << h << "\">"
        << "<defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
        << "<stop offset=\"0\" stop-color=\"" << palette.light << "\"/>"
        << "<stop offset=\"1\" stop-color=\"" << palette.dark << "\"/></linearGradient></defs>"
        << "<rect width=\"" << w << "\" height=\"" << h << "\" fill=\"url(#g)\"/>" << scene(id, w, h, palette)
        << "<rect y=\"" << h * 0.6 << "\" width=\"" << w << "\" height=\"" << h * 0.4
        << "\" fill=\"#000000\" fill-opacity=\"0.45\"/>";
    // Three lines fit inside the band: on a cover the baselines run from 514.8 to 680.4 of 720, on
    // a poster from 410.6 to 511.8 of 600.
    const double lineHeight = fontSize * 1.15;
    double y = h * 0.6 + lineHeight;
    for (const std::string &line : lines) {
        svg << "<text x=\"" << (cover ? 64 : w / 2) << "\" y=\"" << y
            << "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"" << fontSize
            << "\" font-weight=\"bold\" fill=\"#ffffff\" text-anchor=\"" << (cover ? "start" : "middle") << "\">"
            << escaped(line) << "</text>";
        y += lineHeight;
    }
    svg << "</svg>";
    return svg.str();
}

void poster(State &state, const Request &req, Response &res)
{
    const std::string kind = req.matches[1];
    const std::string id = req.matches[2];
    // The id is compared as text, so "007" does not find a movie whose id is the number 7.
    const auto movie = movieById(state, id);
    if (!movie)
        return reply::error(res, "No such picture.", 404);
    // A missing name gives a picture without a title; a name that is not a string is drawn as its
    // JSON text.
    const Json name = movie->value("name", Json(""));
    const std::string title = name.is_string() ? name.get<std::string>() : name.dump();
    res.set_header("Cache-Control", "public, max-age=604800");
    res.set_content(picture(std::stoll(id), title, kind == "cover"), "image/svg+xml");
}

} // namespace

// At most nine digits, so std::stoll in the handler can neither fail to parse nor overflow.
void addPosterRoutes(Api &api) { api.publicGet(R"(images/(poster|cover)/(\d{1,9})\.svg)", poster); }
