// Series posters (2:3) and covers (16:9), drawn on request as SVG pictures from the name in
// the address: a two-colour gradient picked from the name, a few soft shapes and the title.
// Public, like an image host, and cacheable for a week.
#include "Api.h"
#include "Routes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using httplib::Request;
using httplib::Response;

unsigned hashOf(const std::string &text)
{
    unsigned hash = 2166136261u;
    for (unsigned char c : text)
        hash = (hash ^ c) * 16777619u;
    return hash;
}

// "harbour-lights" -> {"HARBOUR", "LIGHTS"}
std::vector<std::string> wordsOf(const std::string &name)
{
    std::vector<std::string> words(1);
    for (char c : name) {
        if (c == '-') {
            if (!words.back().empty())
                words.emplace_back();
        } else {
            words.back() += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return words;
}

// Hex, not hsl(): SVG Tiny readers such as Qt's know only the hex and rgb() forms.
std::string hsl(unsigned hue, int saturation, int lightness)
{
    const double h = (hue % 360) / 60.0, s = saturation / 100.0, l = lightness / 100.0;
    const double c = (1 - std::abs(2 * l - 1)) * s;
    const double x = c * (1 - std::abs(std::fmod(h, 2) - 1));
    const double m = l - c / 2;
    const int sector = static_cast<int>(h);
    const double r = sector == 0 || sector == 5 ? c : sector == 1 || sector == 4 ? x : 0;
    const double g = sector == 1 || sector == 2 ? c : sector == 0 || sector == 3 ? x : 0;
    const double b = sector == 3 || sector == 4 ? c : sector == 2 || sector == 5 ? x : 0;
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", static_cast<int>((r + m) * 255 + 0.5),
                  static_cast<int>((g + m) * 255 + 0.5), static_cast<int>((b + m) * 255 + 0.5));
    return hex;
}

std::string picture(const std::string &name, int width, int height)
{
    const unsigned hash = hashOf(name);
    const unsigned hue = hash % 360;
    const int w = width, h = height;
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\""
        + std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h)
        + "\">"
          "<defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"0.4\" y2=\"1\">"
          "<stop offset=\"0\" stop-color=\""
        + hsl(hue, 65, 45)
        + "\"/>"
          "<stop offset=\"1\" stop-color=\""
        + hsl(hue + 40 + (hash >> 8) % 80, 55, 14)
        + "\"/>"
          "</linearGradient></defs>"
          "<rect width=\""
        + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" fill=\"url(#g)\"/>";
    // A low sun and two hills: enough to tell pictures apart at a glance.
    svg += "<circle cx=\"" + std::to_string(w * (25 + (hash >> 12) % 50) / 100) + "\" cy=\""
        + std::to_string(h * 45 / 100) + "\" r=\"" + std::to_string(std::min(w, h) / 5) + "\" fill=\""
        + hsl(hue + 180, 80, 70) + "\" fill-opacity=\"0.55\"/>";
    svg += "<path d=\"M0 " + std::to_string(h * 70 / 100) + " Q" + std::to_string(w / 3) + " "
        + std::to_string(h * 52 / 100) + " " + std::to_string(w * 2 / 3) + " " + std::to_string(h * 68 / 100) + " T"
        + std::to_string(w) + " " + std::to_string(h * 62 / 100) + " V" + std::to_string(h)
        + " H0 Z\" fill=\"#000000\" fill-opacity=\"0.35\"/>";
    // Names with no Latin letter come as a digest ("x" + hex): no title words then.
    std::vector<std::string> words
        = name.size() == 9 && name[0] == 'x' ? std::vector<std::string>{"SERIES"} : wordsOf(name);
    const int size = std::min(w, h) / 9;
    int y = h * 80 / 100 - static_cast<int>(words.size() - 1) * size * 6 / 5 / 2;
    for (const std::string &word : words) {
        svg += "<text x=\"" + std::to_string(w / 2) + "\" y=\"" + std::to_string(y)
            + "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"" + std::to_string(size)
            + "\" font-weight=\"bold\" text-anchor=\"middle\" fill=\"#ffffff\">" + word + "</text>";
        y += size * 6 / 5;
    }
    return svg + "</svg>";
}

void art(State &, const Request &req, Response &res)
{
    const bool poster = req.matches[1] == "poster";
    res.set_header("Cache-Control", "public, max-age=604800");
    res.set_content(poster ? picture(req.matches[2], 400, 600) : picture(req.matches[2], 1280, 720), "image/svg+xml");
}

} // namespace

void addSerieArtRoutes(Api &api) { api.publicGet(R"(images/serie/(poster|cover)/([a-z0-9-]{1,80})\.svg)", art); }
