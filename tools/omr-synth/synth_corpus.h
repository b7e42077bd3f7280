#pragma once
// A synthetic scan corpus: from a seed and a test, a folder of scans drawn with random marks and
// random scanning defects, with its truth table and the test's record.

#include "synth_sheet.h"
#include "truth_table.h"

#include <QMap>
#include <QString>
#include <functional>

namespace omr_synth {

// The record of the default test: an exam of 128 questions of 5 options with ID, code and group.
QString default_exam_record();
// A small survey (4 questions, 3 subjects, 4 boxes, with ID, code and group), for mixed corpora.
QString default_survey_record();

// What a corpus's scans are made of.
enum class CorpusProfile {
    // Office paper and scanners: see docs/accuracy.md.
    kStandard,
    // Harder paper, light and printing on top of the standard defects: white, yellowish or grey
    // paper down to 200 in its weakest channel, light falling by up to 25 % towards any side or corner
    // (a gradient or a vignette), more erasure residue, keystone up to 2 % in either direction, a
    // third of the scans cropped to the paper's own size, a third of the sheets printed up to twice
    // as heavy, and more scans at 150 dpi.
    kHard,
};

struct CorpusSettings {
    unsigned seed = 1;
    int first = 0; // index of the first sheet: parts of one corpus can be drawn apart
    int count = 20;
    // Shares of sheets printed for another test and of sheets with a corner mark gone.
    double other_test_share = 0.04;
    double missing_mark_share = 0.03;
    // Shares of the PDF path and of lossless (PNG) scans.
    double pdf_share = 0.5;
    double png_share = 0.1;
    CorpusProfile profile = CorpusProfile::kStandard;
    // PDF pages placed inside the printer's reach as the program prints them (the truth then says
    // "placed"); otherwise over the whole page, as PDF files were written before.
    bool placed = false;
    // Only the truth and the test's record are written, not the scans: refreshes the truth of a folder
    // drawn before (the same settings give the same scans).
    bool truth_only = false;
    // Defects held at one value instead of drawn: "dpi", "rotation" (degrees), "turned" (0/1),
    // "scale", "blur" (sigma in pixels at 300 dpi), "noise" (sigma), "jpeg" (quality, 0 PNG),
    // "tint" (lowest channel of the paper colour), "fill" (fraction of a partial mark), "grey"
    // (pencil grey), "pdf" (0/1), "style" (a MarkStyle number every mark takes), "stroke" (pen width
    // of a cross in design units), "residue" (grey of every erasure residue). The hard profile adds
    // "paper" (0 white, 1 yellowish, 2 grey), "paper_level" (its weakest channel), "falloff"
    // (fraction), "vignette" (0 a gradient, 1 a vignette), "keystone" (difference of two opposite
    // edges, percent), "keystone_dir" (0 top against bottom, 1 left against right), "crop" (0/1),
    // "weight" (print weight, 1 as drawn). "old_captions" (0/1, never drawn) prints a survey's identity
    // captions over its page-number cells, as surveys were printed before the captions moved.
    // "digit_doubles" (share of the digit columns marked twice, 0.02 unless held). "digit_residue"
    // (share of the marked digit columns with an erasure residue on another digit, 0 unless held).
    // "digit_extra" (share of the digit columns marked once given a weak second mark on another
    // digit: they read "?"), "digit_weak" (share of them whose mark is weak, beside a poorly erased
    // mark of grey "digit_residue_grey", 120-235 unless held, on another digit), both 0 unless held;
    // a weak mark is "weak_style" (7 a cross, 8 a dot, 9 a tick, 1 a fill; drawn among them unless
    // held), of "weak_stroke" (pen or dot size, design units) or "weak_fill"; "tick_shapes" (0/1, 0
    // unless held) draws every weak tick in its own shape (Plan::shape_tick). "pupil_shapes" (0/1, 0
    // unless held) draws the weak marks as pupils draw a second mark (Plan::pupil_mark), "weak_style"
    // then also 10 a strike past the box's sides, 11 a narrow upright fill. "digit_dirt" (share of
    // the digit columns with dirt in or beside one of their boxes, 0 unless held): "dirt_style" (0 a
    // streak 0.5-1 mm wide down the whole column, 1 a speck of 1-1.5 mm, 2 a thick hair, 3 ink
    // spatter; drawn among them unless held) of grey "dirt_grey" (20-120 unless held).
    // "zero_padded" (held only) pads the pupil numbers with zeros: the ID's first N columns marked 0,
    // the group "01", a share "digit_blank" (0 unless held) of the digit columns left blank.
    // "hair_pairs" (chance per pair of neighbouring digit columns, 0 unless held) lays a glass hair
    // over one digit's boxes of the two, ending inside the boxes beside or just past them;
    // "pen_past_ends" (held only) draws a pupil's pen line through the same digit of the ID's first
    // two columns and of both group columns, 1-4 mm past the row's outer box (those columns "?");
    // "pen_thin" (held only) draws them 1.2-2.5 units thick, of grey 30-150, and one more through the
    // ID's fourth and fifth columns. "digit_dashes" (share of the marked digit columns, 0 unless held)
    // draws a column's mark as a pupil's dash through its box, into the outline of the box beside or
    // stopping short of it. "row_line" (held only) lays a line of dirt along the whole row of digit
    // "row_line_digit" (0 unless held); "row_blobs" (share of the columns marking another digit, 0
    // unless held) gives them a pupil's dark blob on that digit (those columns "?"). "tick_run_on"
    // (share of the marked digit columns, 0 unless held) marks a column with a tick whose long stroke
    // runs on 1-6 units into the next column's box, in pen or pencil. "sweep_end" (held
    // only: 1 by the far outline of the boxes a line crosses, 2 by the near outline of the box beside
    // them) draws the sweep of where lines end: a level line of "sweep_width" units and grey
    // "sweep_grey" over one digit's boxes of "sweep_span" columns at the row's ends and in its middle,
    // both ends "sweep_from" + (index mod "sweep_steps") x "sweep_step" units past that outline, over
    // columns holding "sweep_content" (0 nothing, 1 one mark, 2 one mark and a pencil mark under the
    // line), its middle "sweep_dy" units below the boxes' middles; see plan_end_sweep. "digit_pupil"
    // (share of the digit columns marked once, 0 unless held) marks a column as pupils mark a box,
    // honest (due its digit): "pupil_kind" 0 an oval, 1 a blob over "pupil_fill" (0.4-0.75) of the box
    // and "pupil_height" of its height, paper above and below, 2 a short dash inside the box, 3 a dash
    // running "dash_past" (1-3) units past both its sides; ink or pencil ("pupil_pencil" 0/1) of grey
    // "pupil_grey" (110-185); see plan_pupil_marks. "print_shift" R (held only) prints the identity
    // grids off their place by "print_dx" and "print_dy" design units (a pixel of the reading copy
    // each), drawn from -R to R unless held: the alignment accepts up to 3.
    QMap<QString, double> fixed;
};

// Draws the plan of sheet `index` of the corpus and the truth it must read as. The same settings,
// test and index give the same plan, however many sheets the corpus has.
SheetPlan plan_sheet(const CorpusSettings& settings, const SynthTest& test, const SheetLayout& layout,
                     int index, TruthRow& truth);

// Writes the scans, truth.csv and test.txt into out_dir (created when missing). `record` is the
// test's record text. progress(done, total) is called after every scan. False with `error` set on a
// refused record or a file that cannot be written.
bool write_corpus(const CorpusSettings& settings, const QString& record, const QString& out_dir,
                  QString* error, const std::function<void(int, int)>& progress = {});

} // namespace omr_synth
