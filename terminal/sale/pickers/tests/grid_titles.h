/*
 * A test helper that reads a grid's column titles in on-screen order. It walks the visual
 * positions, maps each to its logical section and skips the hidden sections.
 */
#pragma once

#include "terminal/widgets/data_grid.h"

#include <QHeaderView>
#include <QStringList>

// The titles of the grid's shown columns, left to right.
inline QStringList visibleTitles(const DataGrid &grid)
{
    const QHeaderView &header = *grid.horizontalHeader();
    QStringList titles;
    for (int visual = 0; visual < header.count(); ++visual) {
        const int section = header.logicalIndex(visual);
        if (!header.isSectionHidden(section))
            titles << grid.model()->headerData(section, Qt::Horizontal).toString();
    }
    return titles;
}
