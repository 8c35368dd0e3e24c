// The difficulty report's page (DifficultyReport.h): one HTML file with its style inline and
// its charts as inline SVG — win rate and winner's time per level — then a row per level.
// Nothing is fetched and nothing runs: it opens from a mail or a file as it is.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/tools/DifficultyReport.h"

namespace app {

struct ReportSummary {
    int32_t first = 1;
    int32_t last = 1;
    int32_t attempts = 1;
    std::string content;  // the content's version, in hex
};

std::string ReportPage(const ReportSummary& summary, const std::vector<ReportLevel>& levels);

}  // namespace app
