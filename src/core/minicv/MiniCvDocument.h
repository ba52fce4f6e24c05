#pragma once

#include "core/minicv/MiniCvFile.h"
#include "core/minicv/MiniCvModel.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QTextDocument>

#include <array>
#include <memory>

struct LoadedMiniCv;

// Every value of a mini-CV at one point of its editing, the zone texts as
// HTML: what its undo history takes back.
struct MiniCvDocumentState
{
    MiniCvRecord values;
    std::array<quint8, kMiniCvElements> states{};
    FrameFont labels;
    FrameFont fieldsFont;
    QString photoFile;
    QImage photo;
    QByteArray photoData;
    QByteArray photoType;
    std::array<QString, kMiniCvZones> zones;

    bool operator==(const MiniCvDocumentState &other) const;
};

// The zone titles a CV starts with, in a language: what the sheet shows
// until the user gives a zone a title of its own.
QString defaultZoneTitle(const QString &language, int zone); // zone 0..3

// The mini-CV: every value its file holds, the four zone texts and the
// photo. The editor shows it and writes into it through the setters;
// saving, printing and the HTML page read it. Every change is told once by
// changed(), and isModified() compares the document with what was last read
// or saved, so the save indicator and the questions on leaving follow from
// one place.
class MiniCvDocument : public QObject
{
    Q_OBJECT

public:
    explicit MiniCvDocument(QObject *parent = nullptr);
    ~MiniCvDocument() override;

    // 0 off, 1 on; the web site may hold 2 (forced off), the contact option
    // the three states of its box.
    quint8 elementState(int element) const { return states[element]; }
    void setElementState(int element, quint8 state);
    bool isOn(int element) const { return states[element] == 1; }

    int civility() const { return values.civility; }
    void setCivility(int civility);
    // The fields in the file's order (prénom .. site internet), 0..10.
    QString field(int index) const { return values.fields[index]; }
    void setField(int index, const QString &text);
    int vehicle() const { return values.vehicle; }
    void setVehicle(int vehicle);
    bool licenceClass(int index) const; // A..E as 0..4
    void setLicenceClass(int index, bool held);
    int widthPercent() const { return values.widthPercent; }
    void setWidthPercent(int percent);
    int heightPercent() const { return values.heightPercent; }
    void setHeightPercent(int percent);
    const FrameFont &labelFont() const { return labels; }
    void setLabelFont(const FrameFont &font);
    const FrameFont &fieldFont() const { return fieldsFont; }
    void setFieldFont(const FrameFont &font);
    Colour backgroundColour() const { return Colour(values.backgroundColor); }
    void setBackgroundColour(Colour colour);
    QString zoneTitle(int zone) const { return values.zoneTitles[zone]; } // 0..3
    void setZoneTitle(int zone, const QString &title);
    // The language the CV is written in. Titles that still are the defaults
    // of the language left follow into the new one; the user's own stay.
    QString language() const { return values.language; }
    void setLanguage(const QString &language);

    // The photo's file as found, the picture decoded from its bytes, its
    // bytes and type: printing and the page never open it again by name.
    const QString &photoPath() const { return photoFile; }
    const QImage &photo() const { return photoPicture; }
    const QByteArray &photoBytes() const { return photoData; }
    const QByteArray &photoFormat() const { return photoType; }
    void setPhoto(const QString &path, const QImage &picture, const QByteArray &bytes,
                  const QByteArray &format);
    void clearPhoto();

    QTextDocument *zone(int zone) const { return zones[zone].get(); } // 0..3

    // The values as the file holds them; the zone files are named when
    // written.
    MiniCvRecord record() const;

    // A new mini-CV in a language: nothing typed, the elements as at
    // creation, the default titles; this is the reference from now on.
    void clear(const QString &language);
    // Takes a CV as read, with its zone texts and photo; elements whose file
    // is missing are off, which counts as a change against the file.
    void load(const LoadedMiniCv &loaded);

    // The whole CV as it is now, and put back as it was; restoring tells
    // changed() once.
    MiniCvDocumentState state() const;
    void restore(const MiniCvDocumentState &state);

    bool isModified() const;
    // The elements whose state differs from the one last read or saved.
    std::array<bool, kMiniCvElements> changedElements() const;
    int countChangedElements() const;
    // What is now, from now on the reference.
    void markSaved();

signals:
    void changed();
    // The zone texts are other documents than before: editors showing them
    // take the new ones.
    void zonesReplaced();
    // A CV was read or started: what came before is no longer the user's
    // to take back.
    void startedAfresh();

private:
    void adoptZone(int zone, std::shared_ptr<QTextDocument> document);
    void setValues(const MiniCvRecord &record);
    template <typename T> void assign(T &member, const T &value);

    std::array<quint8, kMiniCvElements> states{};
    // Elements, fonts and zone files aside: kept in `states`, `labels` and
    // `fieldsFont`.
    MiniCvRecord values;
    FrameFont labels;
    FrameFont fieldsFont;
    QString photoFile;
    QImage photoPicture;
    QByteArray photoData;
    QByteArray photoType;
    std::array<std::shared_ptr<QTextDocument>, kMiniCvZones> zones;

    MiniCvRecord savedRecord;
    std::array<QString, kMiniCvZones> savedZones;
    bool quiet = false;
};

// A file's font as the program's, and back.
FrameFont frameFontFromFile(const MiniCvFont &font);
MiniCvFont fileFontOf(const FrameFont &font);
