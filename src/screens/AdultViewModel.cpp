/*
 * Supplies the paged grid with adult movies: loadPage gets the page number and a callback that
 * fetches it.
 */
#include "AdultViewModel.h"

#include "shell/App.h"
#include "shell/AppContext.h"

AdultViewModel::AdultViewModel(QObject *parent)
    : MovieGridModel(GridPaging::Trigger::AnyMovement, parent), m_movies(App::instance()->context().adultMovies)
{}

void AdultViewModel::loadMore(int page)
{
    loadPage(page, [this, page] { return m_movies.fetchMovies(page); });
}
