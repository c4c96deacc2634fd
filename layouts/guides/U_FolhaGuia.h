#pragma once
// The sheet transit guides of the certificate window's second printer, on
// the kit's sheet band: the report's rows are the band's items, followed by
// the closing line of asterisks and the memo's lines, each of those a note
// row that carries the last report row (the sheet's foot reads it) and adds
// nothing to the sheet's totals. A member is its maps; the rows are built
// here.
#include "layouts/DescricaoLayout.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/certificates/TF_CertificadoInspecao.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace zelta::layouts {

// The band's row source, and the source of the member's values its foot reads.
inline const QString kItensGuia = QStringLiteral("itens");
inline const QString kFonteGuia = QStringLiteral("guia");
// The hooks every sheet guide's band runs before and after each row.
inline const QString kAntesLinhaGuia = QStringLiteral("antesLinha");
inline const QString kDepoisItemGuia = QStringLiteral("depoisItem");
// The note rows' columns: a note, the closing asterisks, a memo line's text,
// and the memo's first line (1) that prints the label.
inline const QString kNotaGuia = QStringLiteral("NOTA_GUIA");
inline const QString kAsteriscosGuia = QStringLiteral("ASTERISCOS");
inline const QString kLinhaMemoGuia = QStringLiteral("LINHA_MEMO");
inline const QString kPrimeiraGuia = QStringLiteral("PRIMEIRA");
// The foot's condition: the sheet ends before a memo line (not the last sheet).
inline const QString kNaObservacaoGuia = QStringLiteral("naObservacao");

// A fixed cell of a foot.
Posicao CelulaGuia(int linha, int coluna, const char* conteudo, print::Fontes fontes = print::comp17,
                   const char* quando = "");
// The cell of a band row, on the row's line.
Posicao NaLinhaGuia(int coluna, const QString& conteudo, print::Fontes fontes, const char* quando = "",
                    std::vector<Passo> formato = {});
QString LiteralGuia(const QString& texto);

// The report's rows from the current one, the summed columns as exact decimals.
LinhasLayout LinhasGuia(db::DataSet& q, const std::vector<QString>& somas);
// A note row: the last item's columns (none: empty), `tipo` set to `texto`,
// the summed columns zero.
QVariantHash LinhaNotaGuia(const LinhasLayout& itens, const std::vector<QString>& somas, const QString& tipo,
                           const QVariant& texto);
// The items leave no free row on their last sheet of `P` rows.
bool FolhaCheiaGuia(const LinhasLayout& itens, int P);
// The closing asterisks' row, unless the items fill their last sheet and no
// memo line follows; then the memo's lines (their first one marked).
void AcrescentaNotasGuia(LinhasLayout& linhas, const LinhasLayout& itens, const std::vector<QString>& somas, int P,
                         bool haMemo, const QStringList& memo);

// The sheet band of `P` item rows from `F`, the sums by sheet, notes that are
// no items and asterisks never on a sheet's top, with both row hooks.
FolhaLayout FolhaGuia(int F, int P, std::vector<QString> somas);
// A description of the band alone over the guide's rows.
DescricaoLayout DescricaoGuia(std::vector<BandaLayout::Tipo> tipos, FolhaLayout folha);

// The row hooks: the "DIVERSOS" rule after every item, over the row that
// follows it, and the foot's kNaObservacaoGuia condition. `depois` (may be
// empty) runs after every row printed, with it.
void GanchosGuia(TF_CertificadoInspecao& f, DadosLayout& dados, bool metodoC,
                 std::function<void(const PassoFolha&)> depois = {});

} // namespace zelta::layouts
