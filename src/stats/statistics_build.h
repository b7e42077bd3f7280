#pragma once
// What a statistics build makes of a result set: its pages with their sizes, its CSV lines and the
// first page of each section, as the statistics tab steps through them.

#include "stats/draw_record.h"

#include <QStringList>
#include <cstdint>
#include <vector>

struct StatisticsBuild {
    std::vector<StatisticsPage> pages;
    std::vector<int> widths;
    std::vector<int> heights;
    QStringList csv_lines;

    // First page of each section: per-key marks, marks over all keys, per-combination answer
    // distributions, distributions over all combinations, and the same two without unanswered
    // questions.
    uint32_t start_perm_res = 0;
    uint32_t start_overall_perm_res = 0;
    uint32_t start_stat_perm_res = 0;
    uint32_t start_stat_overall_perm_res = 0;
    uint32_t start_stat_perm_res_no_NC = 0;
    uint32_t start_stat_overall_perm_res_no_NC = 0;
    // K, the answer keys of the build (one per-key marks page each), and S, the code and group
    // combinations found among the sheets (one distribution page each, with and without NC).
    uint32_t num_keys = 0;
    uint32_t num_combinations = 0;

    void append_page(StatisticsPage page, int width, int height);
    // Sets the six section starts from K and S, in the order the builders append their pages.
    void set_section_starts(uint32_t keys, uint32_t combinations);
};
