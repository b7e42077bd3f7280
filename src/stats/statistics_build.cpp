/*
 * Keeps a build's pages and their sizes in three parallel vectors, and works out each section's
 * first page from the key and combination counts.
 */
#include "stats/statistics_build.h"

void StatisticsBuild::append_page(StatisticsPage page, int width, int height) {
    pages.push_back(std::move(page));
    widths.push_back(width);
    heights.push_back(height);
}

void StatisticsBuild::set_section_starts(uint32_t keys, uint32_t combinations) {
    num_keys = keys;
    num_combinations = combinations;
    // 2 keys and 3 combinations give 1, 3, 4, 7, 8 and 11.
    start_perm_res = 1;
    start_overall_perm_res = keys + 1;
    start_stat_perm_res = keys + 2;
    start_stat_overall_perm_res = keys + 2 + combinations;
    start_stat_perm_res_no_NC = keys + 3 + combinations;
    start_stat_overall_perm_res_no_NC = keys + 3 + 2 * combinations;
}
