#pragma once

#include "MovieGridModel.h"
#include "catalog/Movies.h"

#include <QVariantList>

// The movie catalogue: catalogue pages, genre pages by the genre's name, and title
// searches, in one grid. A submitted query is kept and stops the paging until a genre is
// chosen or another query is submitted; emptying the field only reloads the catalogue.
// Also the gate to the adult catalogue: the installation's PIN.
class MovieScreenModel : public MovieGridModel
{
    Q_OBJECT
    QML_ELEMENT
    // "All Genres" (id "") and then the service's genres, each as {"id", "name"}; empty
    // until the genres have loaded.
    Q_PROPERTY(QVariantList genres READ genres NOTIFY genresChanged)
    Q_PROPERTY(QString selectedGenreId READ selectedGenreId NOTIFY genreChanged)
    // What the genre button says.
    Q_PROPERTY(QString genreName READ genreName NOTIFY genreChanged)
    // The query last submitted; "" when none.
    Q_PROPERTY(QString searchQuery READ searchQuery NOTIFY searchQueryChanged)
public:
    enum class PinCheck { Incomplete, Correct, Wrong };
    Q_ENUM(PinCheck)

    explicit MovieScreenModel(QObject *parent = nullptr);

    QVariantList genres() const;
    QString selectedGenreId() const { return m_selectedGenreId.value_or(QString()); }
    QString genreName() const;
    QString searchQuery() const { return m_searchQuery; }

    // The genres and catalogue page 1, as the screen opens.
    Q_INVOKABLE void start();
    // The next page the grid's paging granted, from the source that filled the grid.
    Q_INVOKABLE void loadMore(int page);
    // A genre chosen in the dialog: the query is dropped and that genre's page 1 loads
    // (the catalogue's for "All Genres" or an unknown id).
    Q_INVOKABLE void chooseGenre(const QString &id);
    // The field was edited: left empty, the catalogue's page 1 loads again.
    Q_INVOKABLE void searchEdited(const QString &text);
    // The field was submitted: the text becomes the query and the genre resets to all.
    Q_INVOKABLE void submitSearch(const QString &text);
    // Each PIN edit: Incomplete until 4 characters, then whether they are the PIN.
    Q_INVOKABLE PinCheck checkAdultPin(const QString &text) const;

signals:
    void genresChanged();
    void genreChanged();
    void searchQueryChanged();

private:
    QCoro::Task<> fetchGenres();
    QCoro::Task<> fetchMoviesBySearch(QString query);
    void loadCataloguePage(int page);
    // The genre's page when `genreId` names a genre with a name, else the catalogue's.
    void loadPageFor(const std::optional<QString> &genreId, int page);
    void setSearchQuery(const QString &query);
    void setSelectedGenre(std::optional<QString> id);

    Movies &m_movies;
    QString m_adultPin;
    QList<NamedEntry> m_genres;
    std::optional<QString> m_selectedGenreId; // none until the genres have loaded
    QString m_searchQuery;
};
