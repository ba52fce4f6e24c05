#pragma once

#include "core/print/SheetGeometry.h"

#include <QDialog>
#include <QWidget>

class QCheckBox;
class RunState;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The sheet drawn small: the paper, and each card's place as the layout puts
// it, the places before the first card left hollow, and the crop marks.
class SheetMiniature : public QWidget
{
public:
    explicit SheetMiniature(QWidget *parent = nullptr);
    void setSheet(const SheetGeometry &geometry, int startAt, bool cropMarks = false,
                  double bleedMm = 0.0);
    // The places drawn, in millimetres from the paper's corner.
    QList<QRectF> cardPlacesMm() const { return places; }
    QSize sizeHint() const override { return QSize(220, 300); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SheetGeometry geometry;
    QList<QRectF> places;
    QList<QLineF> marks;
    int startAt = 1;
};

// "Disposition des cartes…": the layout cards are printed in, the user's own
// ones entered in millimetres and saved by name, where the first sheet
// starts, crop marks, the program mark and the PDF export's bleed, with a
// live miniature of the sheet.
class SheetLayoutDialog : public QDialog
{
    Q_OBJECT

public:
    SheetLayoutDialog(const SheetChoices &choices, const QSizeF &cardMm, int cardGap,
                      QWidget *parent = nullptr);

    // The choices as the dialog shows them.
    SheetChoices choices() const;
    // The layout the fields describe.
    SheetLayoutDefinition editedLayout() const;
    // Saves the fields as a user layout under the name entered; false, with
    // the reason shown, when it cannot.
    bool saveLayout();
    // Removes the user layout shown from the settings.
    void removeLayout();
    // Keeps the choices only when a card fits the sheet they describe.
    void accept() override;

    QComboBox *layoutBox = nullptr;
    QComboBox *kindBox = nullptr;
    QComboBox *paperBox = nullptr;
    QCheckBox *landscapeBox = nullptr;
    QSpinBox *columnsBox = nullptr;
    QSpinBox *rowsBox = nullptr;
    QDoubleSpinBox *cardWidthBox = nullptr;
    QDoubleSpinBox *cardHeightBox = nullptr;
    QDoubleSpinBox *leftBox = nullptr;
    QDoubleSpinBox *topBox = nullptr;
    QDoubleSpinBox *pitchXBox = nullptr;
    QDoubleSpinBox *pitchYBox = nullptr;
    QDoubleSpinBox *gapBox = nullptr;
    // Millimetres or inches, for the lengths above.
    QComboBox *unitBox = nullptr;
    QLineEdit *nameEdit = nullptr;
    QPushButton *saveButton = nullptr;
    QPushButton *removeButton = nullptr;
    QSpinBox *startBox = nullptr;
    QCheckBox *cropMarksBox = nullptr;
    QCheckBox *programMarkBox = nullptr;
    QDoubleSpinBox *bleedBox = nullptr;
    QLabel *geometryLabel = nullptr;
    // Shown while the cards lie too close for the whole bleed between them.
    QLabel *bleedNoteLabel = nullptr;
    SheetMiniature *miniature = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;

private:
    void showLayout(int index);
    int indexOfLayout(const QString &name) const;
    QList<QDoubleSpinBox *> lengthBoxes() const;
    void setLength(QDoubleSpinBox *box, double mm);
    double lengthMm(const QDoubleSpinBox *box) const;
    void changeUnit(int index);
    void relist(const QString &shown);
    void refresh();
    // Says so, and is true, when no card fits the sheet of `definition`.
    bool refusedWithoutCard(const SheetLayoutDefinition &definition);

    QList<SheetLayoutDefinition> layouts;
    QSizeF cardMm;
    int cardGap = 8;
    bool filling = false;
    // The fields no longer show the layout chosen in the list.
    bool edited = false;
    // Millimetres a shown unit of length.
    double unitMm = 1.0;
};

// Runs the dialog for the current card; OK keeps the choices for the run
// and, in the settings, for the next one.
void chooseSheetLayout(RunState &run, QWidget *parent);
