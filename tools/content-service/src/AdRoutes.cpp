// The image of the ad that free accounts see before a title opens, drawn as an SVG picture
// (16:9): the premium offer on a night-blue ground. Public, like an ad server's, and
// cacheable for a week.
#include "Api.h"
#include "Routes.h"

namespace {

const char *const kVodPlayAd
    = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1280\" height=\"720\" viewBox=\"0 0 1280 720\">"
      "<defs>"
      "<linearGradient id=\"sky\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\">"
      "<stop offset=\"0\" stop-color=\"#1b2a78\"/><stop offset=\"1\" stop-color=\"#3a0f4f\"/>"
      "</linearGradient>"
      "<linearGradient id=\"gold\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
      "<stop offset=\"0\" stop-color=\"#ffd54f\"/><stop offset=\"1\" stop-color=\"#ff8f00\"/>"
      "</linearGradient>"
      "</defs>"
      "<rect width=\"1280\" height=\"720\" fill=\"url(#sky)\"/>"
      // Stage lights and a pitch line: the live football the offer is about.
      "<circle cx=\"1060\" cy=\"120\" r=\"260\" fill=\"#ffffff\" fill-opacity=\"0.06\"/>"
      "<circle cx=\"1060\" cy=\"120\" r=\"150\" fill=\"#ffffff\" fill-opacity=\"0.06\"/>"
      "<path d=\"M0 600 Q640 500 1280 600 V720 H0 Z\" fill=\"#0f5132\" fill-opacity=\"0.85\"/>"
      "<path d=\"M0 600 Q640 500 1280 600\" fill=\"none\" stroke=\"#ffffff\" stroke-opacity=\"0.5\" "
      "stroke-width=\"4\"/>"
      "<circle cx=\"640\" cy=\"640\" r=\"60\" fill=\"none\" stroke=\"#ffffff\" stroke-opacity=\"0.5\" "
      "stroke-width=\"4\"/>"
      // A play button inside a diamond.
      "<path d=\"M980 250 L1110 380 L980 510 L850 380 Z\" fill=\"url(#gold)\"/>"
      "<path d=\"M955 320 L1035 380 L955 440 Z\" fill=\"#3a0f4f\"/>"
      "<text x=\"96\" y=\"200\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"40\" font-weight=\"bold\" "
      "fill=\"#ffd54f\" letter-spacing=\"6\">KOLMIRA</text>"
      "<text x=\"92\" y=\"320\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"110\" font-weight=\"bold\" "
      "fill=\"#ffffff\">Go Premium</text>"
      "<text x=\"96\" y=\"400\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"40\" fill=\"#e0e0ff\">"
      "Every match live. Every series. No ads.</text>"
      "<rect x=\"96\" y=\"450\" width=\"360\" height=\"84\" rx=\"42\" fill=\"url(#gold)\"/>"
      "<text x=\"276\" y=\"505\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"36\" font-weight=\"bold\" "
      "text-anchor=\"middle\" fill=\"#3a0f4f\">Upgrade today</text>"
      "</svg>";

void vodPlayAd(State &, const httplib::Request &, httplib::Response &res)
{
    res.set_header("Cache-Control", "public, max-age=604800");
    res.set_content(kVodPlayAd, "image/svg+xml");
}

} // namespace

void addAdRoutes(Api &api) { api.publicGet(R"(images/ads/vod-play\.svg)", vodPlayAd); }
