#pragma once

#include "catalog/MovieRecords.h"

#include <QCoroTask>
#include <QObject>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// One movie's details screen: the record, its favourite mark, and the sources that Play
// offers. Until the record has been applied the screen shows its placeholder; a record
// that cannot be shown keeps it there. Answers that come after the screen closed are dropped.
class MovieInfoScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 contentId MEMBER m_contentId NOTIFY contentIdChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString name READ name NOTIFY detailsChanged)
    // The poster card shows before any record (the placeholder picture) and for a record
    // with a poster; the address is "" or http(s).
    Q_PROPERTY(bool posterShown READ posterShown NOTIFY detailsChanged)
    Q_PROPERTY(QUrl poster READ poster NOTIFY detailsChanged)
    Q_PROPERTY(QUrl cover READ cover NOTIFY detailsChanged)
    Q_PROPERTY(QString year READ year NOTIFY detailsChanged)
    Q_PROPERTY(QString genre READ genre NOTIFY detailsChanged)
    Q_PROPERTY(QString country READ country NOTIFY detailsChanged)
    Q_PROPERTY(QString duration READ duration NOTIFY detailsChanged)
    Q_PROPERTY(QString releaseDate READ releaseDate NOTIFY detailsChanged)
    Q_PROPERTY(QString rating READ rating NOTIFY detailsChanged)
    Q_PROPERTY(QString actors READ actors NOTIFY detailsChanged)
    Q_PROPERTY(QString description READ description NOTIFY detailsChanged)
    Q_PROPERTY(bool hasTrailer READ hasTrailer NOTIFY detailsChanged)
    Q_PROPERTY(bool favourite READ favourite NOTIFY favouriteChanged)
    // Each as {"name", "subtitle": quality + " - " + type, "premium": bool, "playable": bool
    // (playableForAccount)}.
    Q_PROPERTY(QVariantList sources READ sources NOTIFY sourcesChanged)
public:
    explicit MovieInfoScreenModel(QObject *parent = nullptr);

    bool loading() const { return m_loading; }
    QString name() const { return m_details.name; }
    bool posterShown() const { return !m_applied || !m_details.poster.isEmpty(); }
    QUrl poster() const;
    QUrl cover() const;
    QString year() const { return m_details.year; }
    QString genre() const { return m_details.genre; }
    QString country() const { return m_details.country; }
    QString duration() const { return m_details.duration; }
    QString releaseDate() const { return m_details.releaseDate; }
    QString rating() const { return ratingText(m_details.rating); }
    QString actors() const { return m_details.actors; }
    QString description() const { return m_details.description; }
    bool hasTrailer() const { return !m_details.trailer.isEmpty(); }
    bool favourite() const { return m_favourite; }
    QVariantList sources() const { return m_sourceRows; }

    // The record and the favourite mark, once the screen is shown.
    Q_INVOKABLE void start();
    // Asks for the sources again; sourcesReady() follows while the screen is open.
    Q_INVOKABLE void play();
    // Hands a source to the content gate as on-demand content with the movie's name.
    Q_INVOKABLE void chooseSource(int index);
    // The trailer's YouTube watch page in the browser.
    Q_INVOKABLE void playTrailer();
    // Adds the movie to the favourites or removes it, then says how that went.
    Q_INVOKABLE void toggleFavourite();

signals:
    void contentIdChanged();
    void loadingChanged();
    void detailsChanged();
    void favouriteChanged();
    void sourcesChanged();
    void sourcesReady();

private:
    QCoro::Task<> fetchInfo();
    QCoro::Task<> getSource();
    QCoro::Task<> handleBookmarkChange(bool wanted);
    void setLoading(bool loading);
    void setFavourite(bool favourite);

    qint64 m_contentId = 0;
    bool m_loading = true;
    bool m_applied = false;
    MovieDetails m_details;
    bool m_favourite = false;
    bool m_favouriteBusy = false;   // a second press would add the movie twice
    bool m_fetchingSources = false; // one dialog per Play
    QList<MovieSource> m_sources;
    QVariantList m_sourceRows;
};
