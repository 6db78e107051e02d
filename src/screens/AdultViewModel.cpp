/*
 * Supplies a movie grid with pages: loadMore hands loadPage a callable that fetches the requested
 * page.
 */
#include "AdultViewModel.h"

#include "app/App.h"
#include "app/AppContext.h"

AdultViewModel::AdultViewModel(QObject *parent)
    : MovieGridModel(GridPaging::Trigger::AnyMovement, parent), m_movies(App::instance()->context().adultMovies)
{}

void AdultViewModel::loadMore(int page)
{
    loadPage(page, [this, page] { return m_movies.fetchMovies(page); });
}
