#pragma once

#include <QByteArrayView>

// What both fuzz targets do with a picture: play it onto a small page and insist that a picture
// is either drawn or refused whole, the same with or without a page to draw on.
namespace ticketprint::fuzzing {

// Makes the application object the painter's fonts need, on the offscreen platform.
void startApplication();

// Aborts when the answers disagree or a refused picture left marks on the page.
void playOntoPage(QByteArrayView picture);

}  // namespace ticketprint::fuzzing
