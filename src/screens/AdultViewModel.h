#pragma once

#include "MovieGridModel.h"
#include "catalog/Movies.h"

// The adult catalogue: one paged list whose next page is asked for on any scroll movement.
class AdultViewModel : public MovieGridModel
{
    Q_OBJECT
    QML_ELEMENT
public:
    explicit AdultViewModel(QObject *parent = nullptr);

    // Page 1, as the screen opens.
    Q_INVOKABLE void start() { loadMore(1); }
    Q_INVOKABLE void loadMore(int page);

private:
    AdultMovies &m_movies;
};
