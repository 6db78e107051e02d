#pragma once

#include "catalog/SerieRecords.h"
#include "grid/LatestRequest.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The details of one series: its record, the favourite mark, its seasons, the episodes of
// the chosen season with their watched marks, and the sources of the episode last
// activated. Answers that arrive after the screen closed are dropped.
class SerieInfoScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 serieId MEMBER m_serieId NOTIFY serieIdChanged)
    // Set until a series record has arrived; a missing record keeps it set.
    Q_PROPERTY(bool loading READ loading NOTIFY detailsChanged)
    Q_PROPERTY(QString title READ title NOTIFY detailsChanged)
    Q_PROPERTY(QString poster READ poster NOTIFY detailsChanged) // http(s) or ""
    Q_PROPERTY(QString cover READ cover NOTIFY detailsChanged)   // http(s) or ""
    Q_PROPERTY(QString description READ description NOTIFY detailsChanged)
    Q_PROPERTY(QString cast READ cast NOTIFY detailsChanged)
    Q_PROPERTY(QString genre READ genre NOTIFY detailsChanged)
    Q_PROPERTY(QString releaseDate READ releaseDate NOTIFY detailsChanged)
    Q_PROPERTY(QString rating READ rating NOTIFY detailsChanged)
    Q_PROPERTY(bool hasTrailer READ hasTrailer NOTIFY detailsChanged)
    Q_PROPERTY(bool isFavourite READ isFavourite NOTIFY favouriteChanged)
    // Each as {"id", "name"}, in the order received.
    Q_PROPERTY(QVariantList seasons READ seasons NOTIFY seasonsChanged)
    // The chip drawn as chosen: the one last focused or chosen; -1 before any.
    Q_PROPERTY(int highlightedSeason READ highlightedSeason NOTIFY highlightedSeasonChanged)
    // Each as {"id", "key", "title"}, the last of the service's answer first.
    Q_PROPERTY(QVariantList episodes READ episodes NOTIFY episodesChanged)
    // The keys of the episodes to mark watched: the account's history and this machine's.
    Q_PROPERTY(QStringList watchedKeys READ watchedKeys NOTIFY watchedChanged)
    // The sources of the episode last activated, each as {"name", "quality", "premium",
    // "playable" (playableForAccount)}.
    Q_PROPERTY(QVariantList sources READ sources NOTIFY sourcesChanged)
    Q_PROPERTY(int selectedSource READ selectedSource NOTIFY selectedSourceChanged)
public:
    explicit SerieInfoScreenModel(QObject *parent = nullptr);

    bool loading() const { return m_loading; }
    QString title() const { return m_details.title; }
    QString poster() const;
    QString cover() const;
    QString description() const { return m_details.description; }
    QString cast() const { return m_details.cast; }
    QString genre() const { return m_details.genre; }
    QString releaseDate() const { return m_details.releaseDate; }
    QString rating() const { return m_details.rating; }
    bool hasTrailer() const { return m_details.hasTrailer(); }
    bool isFavourite() const { return m_isFavourite; }
    QVariantList seasons() const;
    int highlightedSeason() const { return m_highlightedSeason; }
    QVariantList episodes() const;
    QStringList watchedKeys() const { return m_watchedKeys; }
    QVariantList sources() const;
    int selectedSource() const { return m_selectedSource; }

    // Reads this machine's watched list and asks for the series, once the id is set.
    Q_INVOKABLE void start();
    // A chip took the focus: it is drawn as chosen, nothing loads.
    Q_INVOKABLE void focusSeason(int index);
    // Enter on a chip: its episodes load, also when it is already drawn as chosen.
    Q_INVOKABLE void chooseSeason(int index);
    // A click on a chip loads its episodes unless it is already drawn as chosen.
    Q_INVOKABLE void clickSeason(int index);
    // Adds or removes the series; does nothing while the rating is not a number.
    Q_INVOKABLE void toggleFavourite();
    Q_INVOKABLE void openTrailer();
    // Asks for the episode's sources: offers them (sourcesOffered) or says there are none.
    Q_INVOKABLE void activateEpisode(int index);
    // Plays a source of the offered episode through the content gate and records the
    // episode as watched on this machine.
    Q_INVOKABLE void chooseSource(int index);

signals:
    void serieIdChanged();
    void detailsChanged();
    void favouriteChanged();
    void seasonsChanged();
    void highlightedSeasonChanged();
    void episodesChanged();
    void watchedChanged();
    void sourcesChanged();
    void selectedSourceChanged();
    // The episode's sources have arrived and are not empty: the dialog opens on them.
    void sourcesOffered();

private:
    QCoro::Task<> fetchSerieInfo();
    QCoro::Task<> selectSeason(qint64 seasonId, int index);
    QCoro::Task<> getWatched();
    QCoro::Task<> getSource(EpisodeRecord episode);
    QCoro::Task<> handleFavouriteChange(bool wanted, double rating);
    void loadLocalWatched();
    void setHighlightedSeason(int index);
    void setFavourite(bool favourite);
    void setSelectedSource(int index);

    qint64 m_serieId = 0;
    bool m_loading = true;
    SerieDetails m_details;
    bool m_isFavourite = false;
    QList<SeasonRecord> m_seasons;
    int m_highlightedSeason = -1;
    LatestRequest m_episodeRequests; // the episodes of the season chosen last win
    QList<EpisodeRecord> m_episodes;
    QStringList m_serviceWatched;
    QStringList m_localWatched;
    QStringList m_watchedKeys;
    EpisodeRecord m_sourcesEpisode;
    QList<EpisodeSource> m_sources;
    int m_selectedSource = 0;
};
