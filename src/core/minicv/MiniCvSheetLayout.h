#pragma once

#include "core/minicv/MiniCvLayout.h"
#include "core/minicv/MiniCvLoading.h"
#include "core/minicv/MiniCvSheet.h"

#include <QFont>
#include <QRect>
#include <QString>

#include <array>
#include <optional>
#include <span>
#include <vector>

class MiniCvDocument;

// One control of the mini-CV sheet as designed. The editor makes its
// widgets from these rows, and the layout below places them: the sheet is
// described once.
struct SheetDesignRow
{
    SheetControlKind kind;
    const char *name;
    // nullptr for the sheet itself.
    const char *parent;
    // In the parent's coordinates.
    QRect rect;
    // The optional element that shows it, -1 for none of its own.
    int element;
    // The catalogue number of its caption (0: none) and its caption as
    // the window is designed, in French.
    int caption;
    const char *designCaption;
    // The column re-alignment's marks: the age box (negative) and the
    // nationality pair (positive) move by rules of their own.
    int tag;
};

std::span<const SheetDesignRow> miniCvSheetDesign();

// The nationality box is never made narrower than this to make room for
// its caption: a nationality still fits in it.
constexpr int kNationalityUsableWidth = 60;

// Where the first column of the civil-status frame and the nationality
// pair were before a label font moved them, so that "défaut" brings them
// back, and the column the state frame last took.
struct SheetColumnMemory
{
    int defaultEditLeft = 0;
    int nationalityEditLeft = 0;
    int nationalityLabelLeft = 0;
    int stateColumn = 0;
    // Where the nationality pair goes beside the age, moved with the column
    // shifts.
    int pairLabelLeft = 152;
    int pairEditLeft = 205;
};

// What the zone layout hands back for the editor's bookkeeping.
struct ZoneStack
{
    std::array<int, 4> tops{};
    std::array<int, 4> heights{};
};

// The sheet's controls where the layout put them, each in its parent's
// coordinates, with whether it shows and the caption it measures. Every
// step starts from where the last one left the controls, as the editor's
// commands follow one another.
class MiniCvSheetGeometry
{
public:
    struct Place
    {
        SheetControlKind kind = SheetControlKind::Label;
        QString name;
        int parent = -1;
        QRect rect;
        bool shown = true;
        QString text;
        int tag = 0;
    };

    // As designed, with the design's captions.
    MiniCvSheetGeometry();

    std::vector<Place> places;

    int indexOf(const QString &name) const;
    Place &at(const QString &name) { return places[size_t(indexOf(name))]; }
    const Place &at(const QString &name) const { return places[size_t(indexOf(name))]; }

    // The element layout: civility, civil-status rows, contact rows,
    // mobility row. `labelFont` measures the nationality's caption.
    void layOutCivil(const std::array<int, kMiniCvElements> &states, const QFont &labelFont,
                     const SheetColumnMemory &columns);
    ContactPlacement layOutContact(const std::array<int, kMiniCvElements> &states,
                                   int *lowest = nullptr);
    void layOutMobility(const std::array<int, kMiniCvElements> &states);
    // The zone blocks stacked at their editors' heights; the mobility frame
    // and the sheet follow.
    ZoneStack layOutZones(const std::array<int, kMiniCvElements> &states,
                          const std::array<int, 4> &editorHeights);

    // The nationality's caption in `font`: the box beside it gives way, and
    // when that would leave it too narrow to type in, the age's box moves
    // up to its label to make room.
    void fitNationalityPair(const QFont &font, int editLeftAtLeast);
    // A label font's column: the boxes of the civil-status and contact
    // frames stand right of their widest label.
    void applyLabelFont(const QFont &font, SheetColumnMemory &columns);
    // "défaut": the boxes back where the first label font found them.
    void restoreDefaultColumns(const SheetColumnMemory &columns);
    // The user's shifts, kept inside the frames.
    void shiftStateColumn(int shift, SheetColumnMemory &columns);
    void shiftContactColumn(int shift);

private:
    void move(const QString &name, int left, int top) { at(name).rect.moveTo(left, top); }
    void placeRow(const QString &label, int labelLeft, const QString &edit, int editLeft, int top);
    void hideRow(const QString &label, const QString &edit);
};

// What the editor keeps of the sheet besides the CV: where its controls
// stand now (the columns the user moved, the zones at their heights) with
// the captions they show.
struct SheetLayoutInputs
{
    // None for a CV just read: it is laid out afresh by the editor's steps.
    std::optional<MiniCvSheetGeometry> placed;
    // Whether the labels and titles, and the boxes, show the CV's fonts: a
    // new editor shows its window's font, in black, until one is applied.
    bool labelFontShown = true;
    bool fieldFontShown = true;
    // The screen whose points the fonts are given in.
    int screenPpi = 96;
};

// The sheet the CV shows, for printing, the PDF and the HTML page: the
// editor's and the batch tool's alike. Captions and hints in `language`.
MiniCvSheet layOutSheet(const MiniCvDocument &document, const SheetLayoutInputs &inputs,
                        const QString &language);

// The sheet a mini-CV read from its file shows, laid out by the editor's
// rules without a window.
MiniCvSheet layOutMiniCvSheet(const LoadedMiniCv &loaded, int screenPpi = 96);
