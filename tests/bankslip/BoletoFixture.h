#pragma once
// Complete slips for the layout tests, print services that only record what
// they are asked, a reader of the filled page model by control name, and a
// small interleaved 2 of 5 reader of rendered pictures.
#include "TituloFixture.h"
#include "bankslip/qsCobranca.h"
#include "platform/print/Document.h"
#include "platform/print/PrintServices.h"
#include "tests/platform/print/PrintTestSupport.h"

#include <QImage>

#include <vector>

namespace teste {

// A slip of the given bank ready to print: the base title of montarTitulo plus
// payee, payer, dates, values and two instruction lines.
void montarBoleto(zelta::TqsTitulo& t, const QString& banco, const Campos& campos = {});

// The text the page shows for a control (the first item of that name on any
// page); "<ausente>" when the control printed nothing.
QString texto(const zelta::print::Document& doc, const QString& controle);
// The page (from 1) a control printed on; 0 when it did not print.
int paginaDe(const zelta::print::Document& doc, const QString& controle);
const zelta::print::Item* item(const zelta::print::Document& doc, const QString& controle);

// Today as the slip prints it.
QString hoje();

// What an interleaved 2 of 5 reader makes of one row of a picture.
struct LeituraI25 {
    QString digitos;          // empty when the row holds no valid symbol
    double estreita = 0;      // mean width of narrow elements, in pixels
    double larga = 0;         // mean width of wide elements, in pixels
    int inicio = -1, fim = -1; // first and last dark pixel of the symbol
    QString erro;
};
LeituraI25 lerI25(const QImage& imagem, int y);
// Reads the rows of a band of the picture and gives the first good reading.
LeituraI25 lerI25(const QImage& imagem, int yDe, int yAte);

// The print fake as the slip tests use it: every port leads to /dev/null, so
// nothing is opened, printed or launched.
struct ServicosGravados : zelta::print::printtest::RecordingServices {
    ServicosGravados() { otherPorts = QStringLiteral("file:/dev/null"); }
};

// Folder beside the test program where pictures are left for a look.
QString pastaSaida();

} // namespace teste
