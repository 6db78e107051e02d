// Channel logos and team badges, drawn on request as small SVG pictures: a coloured shape
// with the name's initials, the colour taken from the name. Public, like an image host, and
// cacheable for a week so that clients keep them.
#include "Api.h"
#include "Routes.h"

#include <array>
#include <cstdio>
#include <string>

namespace {

using httplib::Request;
using httplib::Response;

std::string colourOf(const std::string &name)
{
    unsigned hash = 2166136261u;
    for (unsigned char c : name)
        hash = (hash ^ c) * 16777619u;
    // A saturated, not too light colour: white initials stay readable on it.
    const std::array<const char *, 10> palette = {"#c62828", "#ad1457", "#6a1b9a", "#283593", "#1565c0",
                                                  "#00838f", "#2e7d32", "#ef6c00", "#4e342e", "#37474f"};
    return palette[hash % palette.size()];
}

std::string initialsOf(const std::string &name)
{
    std::string initials;
    bool wordStart = true;
    for (char c : name) {
        if (c == '-') {
            wordStart = true;
        } else if (wordStart && initials.size() < 3) {
            initials += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            wordStart = false;
        }
    }
    // Names with no Latin letter come as a digest ("x" + hex): a plain badge mark then.
    return name.size() == 9 && name[0] == 'x' ? std::string("FC") : initials;
}

std::string channelLogo(const std::string &name)
{
    const std::string colour = colourOf(name);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"320\" height=\"180\" viewBox=\"0 0 320 180\">"
           "<rect x=\"4\" y=\"4\" width=\"312\" height=\"172\" rx=\"28\" fill=\""
        + colour
        + "\"/>"
          "<rect x=\"4\" y=\"4\" width=\"312\" height=\"86\" rx=\"28\" fill=\"#ffffff\" fill-opacity=\"0.12\"/>"
          "<circle cx=\"62\" cy=\"90\" r=\"34\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"8\"/>"
          "<path d=\"M52 72 L80 90 L52 108 Z\" fill=\"#ffffff\"/>"
          "<text x=\"200\" y=\"114\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"68\" font-weight=\"bold\" "
          "text-anchor=\"middle\" fill=\"#ffffff\">"
        + initialsOf(name) + "</text></svg>";
}

std::string teamBadge(const std::string &name)
{
    const std::string colour = colourOf(name);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"128\" height=\"128\" viewBox=\"0 0 128 128\">"
           "<path d=\"M64 4 L118 20 L112 78 Q104 108 64 124 Q24 108 16 78 L10 20 Z\" fill=\""
        + colour
        + "\" "
          "stroke=\"#ffffff\" stroke-width=\"6\"/>"
          "<text x=\"64\" y=\"80\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"36\" font-weight=\"bold\" "
          "text-anchor=\"middle\" fill=\"#ffffff\">"
        + initialsOf(name) + "</text></svg>";
}

void logo(State &, const Request &req, Response &res)
{
    const std::string kind = req.matches[1];
    const std::string name = req.matches[2];
    res.set_header("Cache-Control", "public, max-age=604800");
    res.set_content(kind == "channel" ? channelLogo(name) : teamBadge(name), "image/svg+xml");
}

} // namespace

void addLogoRoutes(Api &api) { api.publicGet(R"(images/(channel|team)/([a-z0-9-]{1,80})\.svg)", logo); }
