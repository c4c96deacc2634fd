/*
 * Builds the conference reports for service notes and CT-e entirely in code and shows them in the
 * preview window. Each class owns its queries, the pipelines that wrap them and the report layout,
 * all wired once in the constructor. While printing, the master query drives one group per
 * document, and beforePrint callbacks reopen the detail queries with the master row's id so that
 * the listings read that document's rows. The ids must be in ZELTA.CLAUSULA_IN before visualizar
 * opens the master query, because the SQL selects by them. The window's buttons stay off while the
 * preview runs.
 */
#include "edoc/U_eDoc_ConferenciaDocumentos.h"
#include "edoc/U_eDoc.h"

#include "frame/U_Preview.h"
#include "frame/U_RelatorioDanfe.h"
#include "frame/U_ZELTA.h"
#include "platform/db/Field.h"
#include "platform/print/DataPipeline.h"
#include "platform/print/Report.h"
#include "platform/ui/Dialogs.h"

#include <QLocale>
#include <QScopeGuard>

namespace zelta {

namespace {

// Height of one captioned cell. The rows of cells below are placed by literal offsets in steps of
// this value (110 and 134; 82, 106, 130, 154 and 178), so a change here also means moving those
// offsets and the band heights.
constexpr double kCelula = 24;

// The (+) joins keep a note that has no outgoing-note, company or parameter row; its columns then
// come back null and the stamp flag becomes 0 through NVL. A status letter outside the DECODE list
// is shown as it is. Ending the sort with the id keeps the order fixed when series and number
// repeat, so rows of one note stay together for the group break.
const char* const kNotasNFSe = R"(SELECT NF.ID_NOTA_FISCAL, NF.NUMERO_DOCUMENTO, NF.SERIE, NF.DATA_EMISSAO, NF.SITUACAO,
       DECODE(NF.SITUACAO, 'D', 'Em Digitação', 'P', 'Em Processamento', 'A', 'Autorizada', 'C', 'Cancelada',
              NF.SITUACAO) SITUACAO_NOTA,
       E.RAZAO_SOCIAL EMIT_NOME, E.CGC EMIT_CNPJ, E.INSCRICAO_MUNICIPAL EMIT_IM, E.MUNICIPIO EMIT_MUNICIPIO, E.UF EMIT_UF,
       NF.DEST_NOME, NF.DEST_CNPJ_CPF, NF.DEST_INSCRICAO_MUNICIPAL, NF.DEST_LOGRADOURO, NF.DEST_NUMERO, NF.DEST_BAIRRO,
       NF.DEST_MUNICIPIO, NF.DEST_UF, NF.DEST_CEP, NF.VALOR_TOTAL, NS.CODIGO_ATIVIDADE_SERVICO, NS.OBSERVACOES_CORPO,
       NVL(VP.NFE_TARJA_CANCELADA, 0) NFE_TARJA_CANCELADA
  FROM ZELTA_NFE.NOTA_FISCAL NF, ZELTA_MAT.NOTA_SAIDA NS, ZELTA_FIS.EMPRESA E, ZELTA_VEN.PARAMETROS VP
 WHERE NS.ID_NOTA_FISCAL(+) = NF.ID_NOTA_FISCAL
   AND E.CODIGO_EMPRESA(+) = NF.CODIGO_EMPRESA
   AND VP.CODIGO_EMPRESA(+) = NF.CODIGO_EMPRESA
   AND NF.ID_NOTA_FISCAL IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 5)
 ORDER BY NF.SERIE, NF.NUMERO_DOCUMENTO, NF.ID_NOTA_FISCAL)";

// The report knows only ID_NOTA_FISCAL while the items hang on SEQUENCIAL_NOTA_SAIDA, hence the
// join through NOTA_SAIDA. The NF-e rate wins over the item's own: with 5 and 3 the listing shows
// 5, with null and 3 it shows 3.
const char* const kServicosNFSe = R"(SELECT S.SEQUENCIAL_ITEM_NOTA_SERVICO, S.DESCRICAO, S.QUANTIDADE, S.VALOR_UNITARIO,
       S.VALOR_TOTAL, NVL(S.ALIQUOTA_ISSQN_NFE, S.ALIQUOTA_ISS) ALIQUOTA_ISS
  FROM ZELTA_MAT.ITEM_NOTA_SERVICO S, ZELTA_MAT.NOTA_SAIDA NS
 WHERE S.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA
   AND NS.ID_NOTA_FISCAL = :ID_NOTA_FISCAL
 ORDER BY S.SEQUENCIAL_ITEM_NOTA_SERVICO)";

// The alias NUMERO is the name that ppGroupHeaderBand9BeforePrint reads. The sort by due date
// decides the order of the printed instalment lines.
const char* const kTitulosNFSe = R"(SELECT T.NUMERO_TITULO NUMERO, T.DATA_VENCIMENTO, T.VALOR
  FROM ZELTA_FIN.TITULO_RECEBER T, ZELTA_MAT.NOTA_SAIDA NS
 WHERE T.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA
   AND NS.ID_NOTA_FISCAL = :ID_NOTA_FISCAL
 ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO)";

// MANUAL is used twice and both uses must agree: it filters DOCUMENTO_MANUAL (null counting as 0)
// and picks the hand-over key, 5 for 0 and 25 for anything else. DECODE treats null as equal to
// null, so a place without a state prints as the bare town, without a trailing dash. The
// taxpayer's CNPJ is preferred and the CPF fills in when it is null.
const char* const kDactes = R"(SELECT C.ID_CTE, C.NUMERO_DOCUMENTO, C.SERIE, C.DATA_EMISSAO, C.CHAVE_ACESSO, C.CFOP,
       C.NATUREZA_OPERACAO, NVL(C.DOCUMENTO_MANUAL, 0) DOCUMENTO_MANUAL,
       DECODE(C.SITUACAO, 'D', 'Em Digitação', 'P', 'Em Processamento', 'A', 'Autorizado', 'C', 'Cancelado',
              C.SITUACAO) SITUACAO_CTE,
       E.RAZAO_SOCIAL EMIT_NOME, E.CGC EMIT_CNPJ, E.INSCRICAO_ESTADUAL EMIT_IE, E.MUNICIPIO EMIT_MUNICIPIO, E.UF EMIT_UF,
       C.MUNICIPIO_INICIO_NOME || DECODE(C.MUNICIPIO_INICIO_UF, NULL, NULL, ' - ' || C.MUNICIPIO_INICIO_UF) INICIO_PRESTACAO,
       C.MUNICIPIO_FIM_NOME || DECODE(C.MUNICIPIO_FIM_UF, NULL, NULL, ' - ' || C.MUNICIPIO_FIM_UF) FIM_PRESTACAO,
       C.TOMADOR_NOME, NVL(C.TOMADOR_CNPJ, C.TOMADOR_CPF) TOMADOR_DOCUMENTO,
       C.TOMADOR_MUNICIPIO_NOME || DECODE(C.TOMADOR_UF, NULL, NULL, ' - ' || C.TOMADOR_UF) TOMADOR_MUNICIPIO,
       C.PRODUTO_PREDOMINANTE, C.VALOR_TOTAL_CARGA, C.VALOR_PRESTACAO, C.VALOR_RECEBER,
       C.ICMS_CST, C.ICMS_BASE, C.ICMS_ALIQUOTA, C.ICMS_VALOR, C.RNTRC, C.OBSERVACAO
  FROM ZELTA_FIS.CTE C, ZELTA_FIS.EMPRESA E
 WHERE E.CODIGO_EMPRESA(+) = C.CODIGO_EMPRESA
   AND NVL(C.DOCUMENTO_MANUAL, 0) = :MANUAL
   AND C.ID_CTE IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = DECODE(:MANUAL, 0, 5, 25))
 ORDER BY C.SERIE, C.NUMERO_DOCUMENTO, C.ID_CTE)";

// Both descriptions are built for each row, and the documents listing later shows one of them
// depending on CHAVE_ACESSO. Series 1 and number 4521, for example, give "NF 1/4521".
const char* const kDocumentosDacte = R"(SELECT D.ID_CTE_DOCUMENTO, D.CHAVE_ACESSO, D.RETIRADA_CNPJ,
       'NF ' || D.SERIE || '/' || D.NUMERO_DOCUMENTO DESC_NF,
       'NF-e ' || D.CHAVE_ACESSO DESC_DOC_NFE
  FROM ZELTA_FIS.CTE_DOCUMENTO D
 WHERE D.ID_CTE = :ID_CTE
 ORDER BY D.ID_CTE_DOCUMENTO)";

// The outer join keeps a component whose material is missing, which then prints by its code: code
// 12 becomes "Componente 12". NOME and VALOR are the field names the listing binds to, so an alias
// can't change alone.
const char* const kServicosDacte = R"(SELECT NVL(M.DESCRICAO, 'Componente ' || C.CODIGO_MATERIAL) NOME, C.VALOR
  FROM ZELTA_FIS.CTE_COMPONENTE C, ZELTA_MAT.MATERIAL M
 WHERE M.CODIGO_MATERIAL(+) = C.CODIGO_MATERIAL
   AND C.ID_CTE = :ID_CTE
 ORDER BY C.ID_CTE_COMPONENTE)";

// Only the letter T gives "Terceiros"; any other value, null included, falls to the default
// "Próprio".
const char* const kVeiculosDacte = R"(SELECT V.PLACA, V.RENAVAM, V.TARA, V.CAPACIDADE_KG,
       DECODE(V.TIPO_PROPRIEDADE_VEICULO, 'T', 'Terceiros', 'Próprio') PROPRIEDADE
  FROM ZELTA_FIS.CTE_VEICULO V
 WHERE V.ID_CTE = :ID_CTE
 ORDER BY V.ID_CTE_VEICULO)";

// Formats an amount the Brazilian way whatever the machine's locale: 1234.5 becomes "1.234,50".
// Null gives an empty string, so a missing amount prints blank while a real zero prints "0,00".
QString dinheiro(const QVariant& v) {
    return v.isNull() ? QString() : QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.toDouble(), 'f', 2);
}

// Reopens a query for the id of the master row.
void reabre(db::Query& q, const QString& campo, const print::ReportContext& context) {
    // The query must be closed before the new id counts, since its open rows belong to the
    // previous master row. The same name serves as parameter and as master field, so the detail
    // SQL has to name its parameter exactly like the master column (ID_NOTA_FISCAL or ID_CTE).
    q.close();
    q.paramByName(campo).setValue(context.value(campo));
    q.open();
}

// The report's logo, read once per report (its tag marks it loaded).
void logoUmaVez(print::ReportItem* logo) {
    // A hidden logo is skipped without being marked, so it can still be loaded if it is made
    // visible before a later print. The tag lives on the item, and the item lives as long as its
    // report, so showing the same report again reuses the image.
    if (!logo || !logo->visible || logo->tag != 0) return;
    logo->tag = 1;
    // A company without a usable logo prints without one (LogotipoEmpresa never raises).
    logo->image = LogotipoEmpresa();
}

// A small listing printed under its master row: a caption line and one line per row.
std::unique_ptr<print::Report> listagem(const print::DataSetPipeline* dados, double largura,
                                        const std::vector<std::pair<QString, double>>& colunas,
                                        const QString& titulo = QString()) {
    // The result borrows the pipeline and doesn't own it, so the class that holds the pipeline
    // must keep it alive for as long as the report prints.
    auto r = std::make_unique<print::Report>();
    r->data = dados;
    r->printIfEmpty = false;
    if (!titulo.isEmpty()) {
        r->titleBand.height = 14;
        SecaoDanfe(r->titleBand, QStringLiteral("ppSecao"), 2, titulo, largura);
    }
    r->detail.height = 11;
    double x = 0;
    // Each fraction is a share of the full width, and the fractions of one listing should add up
    // to 1. The text is inset by 2 on both sides: with a width of 500, a share of 0.2 takes 100
    // and leaves a field of 96, and the next column starts 100 further on.
    for (const auto& [campo, fracao] : colunas) {
        print::ReportItem& item = r->detail.addField(QStringLiteral("pp") + campo, QRectF(x + 2, 1, largura * fracao - 4, 9), campo);
        item.font = FonteDanfe(7);
        x += largura * fracao;
    }
    return r;
}

} // namespace

// --- NFS-e ------------------------------------------------------------------------------------

TConferenciaNFSe::TConferenciaNFSe(TF_eDoc& janela)
    : Q_DanfeConferenciaNFSe(DataBaseName(), QStringLiteral("Q_DanfeConferenciaNFSe")),
      Q_DanfeConferenciaItem(DataBaseName(), QStringLiteral("Q_DanfeConferenciaItem")),
      Q_DanfeConferenciaFatura(DataBaseName(), QStringLiteral("Q_DanfeConferenciaFatura")),
      relatorio(std::make_unique<print::Report>()), RelatorioNFSe(*relatorio), janela_(janela),
      dados_(std::make_unique<print::DataSetPipeline>(Q_DanfeConferenciaNFSe)),
      itens_(std::make_unique<print::DataSetPipeline>(Q_DanfeConferenciaItem)) {
    // The SQL constants hold accented text as UTF-8, so they are converted explicitly before they
    // reach the queries.
    Q_DanfeConferenciaNFSe.sql().setText(QString::fromUtf8(kNotasNFSe));
    Q_DanfeConferenciaItem.sql().setText(QString::fromUtf8(kServicosNFSe));
    Q_DanfeConferenciaFatura.sql().setText(QString::fromUtf8(kTitulosNFSe));
    // The hook is set before any open, so the formats are applied again each time a callback
    // reopens one of these queries.
    for (db::Query* q : {&Q_DanfeConferenciaNFSe, &Q_DanfeConferenciaItem, &Q_DanfeConferenciaFatura})
        q->afterOpen = FormataCamposDanfe;
    // Comes last in the constructor because the layout takes raw pointers to the pipelines and a
    // reference to the report, which must exist by now. The member order in the class matters too:
    // RelatorioNFSe binds to *relatorio, so relatorio has to be declared first.
    montaRelatorio();
}

// Defaulted here and not in the header, where the report and pipeline types are only
// forward-declared: unique_ptr needs the complete type to delete them.
TConferenciaNFSe::~TConferenciaNFSe() = default;

// Lays out the whole page once; the values arrive later through field names, expressions and
// callbacks. All horizontal positions derive from the band width w, while vertical ones are fixed
// numbers.
void TConferenciaNFSe::montaRelatorio() {
    print::Report& r = RelatorioNFSe;
    r.title = QStringLiteral("RPS de Conferência");
    r.marginsMm = QMarginsF(8, 8, 8, 8);
    r.printIfEmpty = false;
    r.data = dados_.get();
    r.beforePrint = [this](print::Report& rel) { RelatorioNFSeBeforePrint(rel); };
    const double w = r.bandWidth();

    // The group breaks when the id changes, which puts each note on its own page. The reference is
    // used again near the end for the footer, after another addGroup, so the code relies on
    // addGroup leaving earlier groups in place.
    print::Group& nota = r.addGroup(QStringLiteral("ID_NOTA_FISCAL"));
    nota.newPage = true;
    print::Band& cab = nota.header;
    // Must cover the lowest element: the issuer box ends at 70, the cells run from 72 to 96, the
    // recipient's two rows from 110 to 158, and the instalments caption starts at 160.
    cab.height = 172;
    cab.addBox(QStringLiteral("ppEmitenteMoldura"), QRectF(0, 0, w, 70));
    // The pointer is kept because the image is filled in only when the report is about to print;
    // until then the item holds an empty QImage.
    ppImage5 = &cab.addImage(QStringLiteral("ppImage5"), QRectF(4, 4, 62, 62), QImage());
    print::ReportItem& titulo = cab.addLabel(QStringLiteral("ppTituloRPS"), QRectF(70, 4, w - 74, 16),
                                             QStringLiteral("RECIBO PROVISÓRIO DE SERVIÇOS - CONFERÊNCIA"));
    titulo.font = FonteDanfe(11, true);
    titulo.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    print::ReportItem& emitente = cab.addField(QStringLiteral("ppEmitNome"), QRectF(70, 24, w - 74, 14), QStringLiteral("EMIT_NOME"));
    emitente.font = FonteDanfe(9, true);
    print::ReportItem& dadosEmit = cab.addExpression(QStringLiteral("ppEmitDados"), QRectF(70, 40, w - 74, 26),
                                                     [](const print::ReportContext& c) {
                                                         return QStringLiteral("CNPJ %1   Inscrição Municipal %2\n%3 - %4")
                                                             .arg(c.text(QStringLiteral("EMIT_CNPJ")), c.text(QStringLiteral("EMIT_IM")),
                                                                  c.text(QStringLiteral("EMIT_MUNICIPIO")), c.text(QStringLiteral("EMIT_UF")));
                                                     });
    dadosEmit.font = FonteDanfe(7.5);
    const double q = w / 4;
    CelulaDanfe(cab, QStringLiteral("ppNumeroRPS"), QRectF(0, 72, q, kCelula), QStringLiteral("NÚMERO DO RPS"),
                QStringLiteral("NUMERO_DOCUMENTO"));
    CelulaDanfe(cab, QStringLiteral("ppSerieRPS"), QRectF(q, 72, q, kCelula), QStringLiteral("SÉRIE"), QStringLiteral("SERIE"));
    CelulaDanfe(cab, QStringLiteral("ppDataEmissao"), QRectF(2 * q, 72, q, kCelula), QStringLiteral("DATA DA EMISSÃO"),
                QStringLiteral("DATA_EMISSAO"));
    // The last cell takes what is left of the width instead of another q, so the row ends exactly
    // at the right edge.
    CelulaDanfe(cab, QStringLiteral("ppSituacao"), QRectF(3 * q, 72, w - 3 * q, kCelula), QStringLiteral("SITUAÇÃO"),
                QStringLiteral("SITUACAO_NOTA"));
    SecaoDanfe(cab, QStringLiteral("ppSecaoTomador"), 100, QStringLiteral("TOMADOR DE SERVIÇOS"), w);
    CelulaDanfe(cab, QStringLiteral("ppDestNome"), QRectF(0, 110, w * 0.6, kCelula), QStringLiteral("NOME / RAZÃO SOCIAL"),
                QStringLiteral("DEST_NOME"));
    CelulaDanfe(cab, QStringLiteral("ppDestCNPJ"), QRectF(w * 0.6, 110, w * 0.2, kCelula), QStringLiteral("CNPJ / CPF"),
                QStringLiteral("DEST_CNPJ_CPF"));
    CelulaDanfe(cab, QStringLiteral("ppDestIM"), QRectF(w * 0.8, 110, w * 0.2, kCelula), QStringLiteral("INSC. MUNICIPAL"),
                QStringLiteral("DEST_INSCRICAO_MUNICIPAL"));
    CelulaDanfe(cab, QStringLiteral("ppDestEndereco"), QRectF(0, 134, w, kCelula), QStringLiteral("ENDEREÇO"),
                [](const print::ReportContext& c) {
                    // One arg call with all six values replaces the markers in a single pass, so a
                    // percent sign followed by a digit inside an address is printed as typed and
                    // not taken for a marker.
                    return QStringLiteral("%1, %2 - %3 - %4 - %5 - CEP %6")
                        .arg(c.text(QStringLiteral("DEST_LOGRADOURO")), c.text(QStringLiteral("DEST_NUMERO")),
                             c.text(QStringLiteral("DEST_BAIRRO")), c.text(QStringLiteral("DEST_MUNICIPIO")),
                             c.text(QStringLiteral("DEST_UF")), c.text(QStringLiteral("DEST_CEP")));
                });
    SecaoDanfe(cab, QStringLiteral("ppSecaoParcelas"), 160, QStringLiteral("PARCELAS"), w);

    // The instalments: a second break on the same note.
    print::Band& parcelas = r.addGroup(QStringLiteral("ID_NOTA_FISCAL")).header;
    // Starting height for a single line; the callback below resizes the band and its memo for each
    // note.
    parcelas.height = 14;
    parcelas.beforePrint = [this](print::Band& b, const print::ReportContext& c) { ppGroupHeaderBand9BeforePrint(b, c); };
    ppParcelas = &parcelas.addMemo(QStringLiteral("ppParcelas"), QRectF(2, 1, w - 4, 12), QString(), true);
    ppParcelas->font = FonteDanfe(7.5);

    // The services: the detail band heads the columns and reopens them; a sub-report lists them.
    r.detail.height = 26;
    // The items are reopened here, before the sub-report that lists them prints. The band itself
    // holds only the section caption and the column headings.
    r.detail.beforePrint = [this](print::Band& b, const print::ReportContext& c) { ppDetailBand19BeforePrint(b, c); };
    SecaoDanfe(r.detail, QStringLiteral("ppSecaoServicos"), 2, QStringLiteral("DISCRIMINAÇÃO DOS SERVIÇOS"), w);
    // The shares add up to 1 (0.52 + 0.12 + 0.12 + 0.10 + 0.14). The headings in titulos are
    // matched by position, so a column added, removed or moved here needs the same change there.
    const std::vector<std::pair<QString, double>> colunas{{QStringLiteral("DESCRICAO"), 0.52},
                                                          {QStringLiteral("QUANTIDADE"), 0.12},
                                                          {QStringLiteral("VALOR_UNITARIO"), 0.12},
                                                          {QStringLiteral("ALIQUOTA_ISS"), 0.1},
                                                          {QStringLiteral("VALOR_TOTAL"), 0.14}};
    const QStringList titulos{QStringLiteral("DESCRIÇÃO"), QStringLiteral("QUANT."), QStringLiteral("VALOR UNIT."),
                              QStringLiteral("ALÍQ. ISS"), QStringLiteral("VALOR TOTAL")};
    double x = 0;
    // Repeats the arithmetic of listagem, with the same running x and the same inset of 2, so that
    // each heading stands over its column. A change to the insets must be made in both places.
    for (size_t i = 0; i < colunas.size(); ++i) {
        r.detail.addLabel(QStringLiteral("ppTitulo") + colunas[i].first, QRectF(x + 2, 13, w * colunas[i].second - 4, 10),
                          titulos[int(i)]).font = FonteDanfe(6, true);
        x += w * colunas[i].second;
    }
    // Needs no callback of its own, because the detail band has already moved the item query to
    // this note.
    r.addSubReport(listagem(itens_.get(), w, colunas), {});

    // Belongs to the outer note group, so the total and the remarks close the note after its
    // services.
    print::Band& total = nota.footer;
    total.height = 60;
    CelulaDanfe(total, QStringLiteral("ppValorTotal"), QRectF(w * 0.7, 4, w * 0.3, kCelula), QStringLiteral("VALOR TOTAL DO SERVIÇO"),
                [](const print::ReportContext& c) { return QStringLiteral("R$ ") + dinheiro(c.value(QStringLiteral("VALOR_TOTAL"))); },
                Qt::AlignRight);
    CelulaDanfe(total, QStringLiteral("ppAtividade"), QRectF(0, 4, w * 0.7, kCelula), QStringLiteral("CÓDIGO DA ATIVIDADE"),
                QStringLiteral("CODIGO_ATIVIDADE_SERVICO"));
    print::ReportItem& obs = total.addMemo(QStringLiteral("ppObservacoes"), QRectF(2, 32, w - 4, 24), QString(), true);
    // The memo is created with empty text and bound to its column here, so it follows the current
    // note.
    obs.field = QStringLiteral("OBSERVACOES_CORPO");
    obs.font = FonteDanfe(7);

    r.pageFooter.height = 12;
    r.pageFooter.addSysData(QStringLiteral("ppDataImpressao"), QRectF(0, 2, 200, 9), print::SysVar::PrintDateTime,
                            QStringLiteral("Impresso em ")).font = FonteDanfe(6.5);
}

void TConferenciaNFSe::RelatorioNFSeBeforePrint(print::Report&) { logoUmaVez(ppImage5); }

// Turns the note's titles into one block of text instead of using a sub-report: it reopens the
// titles for this note, writes one line per title, then sizes the band to fit.
void TConferenciaNFSe::ppGroupHeaderBand9BeforePrint(print::Band& band, const print::ReportContext& context) {
    reabre(Q_DanfeConferenciaFatura, QStringLiteral("ID_NOTA_FISCAL"), context);
    QStringList linhas;
    for (Q_DanfeConferenciaFatura.first(); !Q_DanfeConferenciaFatura.eof(); Q_DanfeConferenciaFatura.next())
        linhas << QStringLiteral("Nº %1   Venc. %2   Valor R$ %3")
                      .arg(Q_DanfeConferenciaFatura.fieldByName("NUMERO").asString(),
                           Q_DanfeConferenciaFatura.fieldByName("DATA_VENCIMENTO").displayText(),
                           dinheiro(Q_DanfeConferenciaFatura.fieldByName("VALOR").value()));
    // A note without titles still gets a line saying so, which is why the height below counts at
    // least one line.
    ppParcelas->text = linhas.isEmpty() ? QStringLiteral("Sem parcelas.") : linhas.join(u'\n');
    // Ten units per line plus 4 of margin: none or one title gives 14, the height set in the
    // layout, and three give 34 with a memo of 32. The memo has to be resized along with the band,
    // or the extra lines would have no room.
    band.height = 4 + 10 * std::max<qsizetype>(1, linhas.size());
    ppParcelas->rect.setHeight(band.height - 2);
}

void TConferenciaNFSe::ppDetailBand19BeforePrint(print::Band&, const print::ReportContext& context) {
    reabre(Q_DanfeConferenciaItem, QStringLiteral("ID_NOTA_FISCAL"), context);
}

bool TConferenciaNFSe::visualizar(db::DataSet& selecao) {
    // Closing first makes the open read the hand-over table again, so the ids of an earlier
    // preview aren't shown.
    Q_DanfeConferenciaNFSe.close();
    Q_DanfeConferenciaNFSe.open();
    if (Q_DanfeConferenciaNFSe.isEmpty()) return false;
    // The test reads only the current row of selecao, and an inactive or empty selection skips it.
    // Status C with the stamp flag at 0 stops here; with the flag at 1 the preview goes ahead. The
    // false returned here looks the same to the caller as "no rows", but in this case the user has
    // already seen a message.
    if (selecao.active() && !selecao.isEmpty() && selecao.fieldByName("SITUACAO").asString() == u"C" &&
        selecao.fieldByName("NFE_TARJA_CANCELADA").asInteger() == 0) {
        ui::Dialogs::messageDlg(QStringLiteral("ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!"),
                                ui::mtWarning, ui::mbOK);
        return false;
    }
    janela_.habilitarBotoes(false);
    // The guard gives the buttons back on every way out, including an exception raised by the
    // preview.
    auto reabilita = qScopeGuard([this] { janela_.habilitarBotoes(true); });
    TF_Preview(&janela_).Execute(RelatorioNFSe);
    return true;
}

// --- CT-e -------------------------------------------------------------------------------------

TConferenciaCTe::TConferenciaCTe(TF_eDoc& janela)
    : Q_DacteConferencia(DataBaseName(), QStringLiteral("Q_DacteConferencia")),
      Q_DocDacte(DataBaseName(), QStringLiteral("Q_DocDacte")),
      Q_ServicoDacte(DataBaseName(), QStringLiteral("Q_ServicoDacte")),
      Q_DacteTransportador(DataBaseName(), QStringLiteral("Q_DacteTransportador")),
      dacte(std::make_unique<print::Report>()), rct(std::make_unique<print::Report>()), DacteConferencia(*dacte),
      ppRCT(*rct), janela_(janela), dados_(std::make_unique<print::DataSetPipeline>(Q_DacteConferencia)),
      documentos_(std::make_unique<print::DataSetPipeline>(Q_DocDacte)),
      servicos_(std::make_unique<print::DataSetPipeline>(Q_ServicoDacte)),
      veiculos_(std::make_unique<print::DataSetPipeline>(Q_DacteTransportador)) {
    Q_DacteConferencia.sql().setText(QString::fromUtf8(kDactes));
    Q_DocDacte.sql().setText(QString::fromUtf8(kDocumentosDacte));
    Q_ServicoDacte.sql().setText(QString::fromUtf8(kServicosDacte));
    Q_DacteTransportador.sql().setText(QString::fromUtf8(kVeiculosDacte));
    Q_DacteConferencia.afterOpen = FormataCamposDanfe;
    // Both reports are built over the same pipelines and queries, which works because visualizar
    // opens the data for one of them at a time. The logo and page items are returned through the
    // last two arguments, so each report fills its own pair of members.
    montaRelatorio(DacteConferencia, false, ppImage2, ppPagina2);
    montaRelatorio(ppRCT, true, ppImage4, ppPagina4);
    DacteConferencia.beforePrint = [this](print::Report& r) { DacteConferenciaBeforePrint(r); };
    ppRCT.beforePrint = [this](print::Report& r) { ppRCTBeforePrint(r); };
}

// Kept in this unit for the same reason as the service-note destructor: the owned types are
// complete only here.
TConferenciaCTe::~TConferenciaCTe() = default;

// Builds either report; manual changes only the title, the heading and the name of the logo item.
// logo and pagina are references to members of this object and are assigned along the way, so a
// caller must not pass temporaries.
void TConferenciaCTe::montaRelatorio(print::Report& r, bool manual, print::ReportItem*& logo, print::ReportItem*& pagina) {
    r.title = manual ? QStringLiteral("CT-e Manual de Conferência") : QStringLiteral("DACTE de Conferência");
    r.marginsMm = QMarginsF(8, 8, 8, 8);
    r.printIfEmpty = false;
    r.data = dados_.get();
    const double w = r.bandWidth();

    print::Group& cte = r.addGroup(QStringLiteral("ID_CTE"));
    cte.newPage = true;
    print::Band& cab = cte.header;
    cab.height = 204;
    // Captures the address of the member pointer, not its present value, because the page label is
    // created further down. The callback follows it at print time; copying the pointer here would
    // keep the value from before the label existed.
    cab.beforePrint = [this, pagina = &pagina](print::Band&, const print::ReportContext& c) { cabecalhoBeforePrint(*pagina, c); };
    // The top is split at 62% of the width: issuer on the left, heading and stamp on the right,
    // with a gap of 2 between the boxes.
    cab.addBox(QStringLiteral("ppEmitenteMoldura"), QRectF(0, 0, w * 0.62, 80));
    logo = &cab.addImage(manual ? QStringLiteral("ppImage4") : QStringLiteral("ppImage2"), QRectF(4, 4, 62, 62), QImage());
    cab.addField(QStringLiteral("ppEmitNome"), QRectF(70, 4, w * 0.62 - 74, 14), QStringLiteral("EMIT_NOME")).font = FonteDanfe(9, true);
    cab.addExpression(QStringLiteral("ppEmitDados"), QRectF(70, 22, w * 0.62 - 74, 40), [](const print::ReportContext& c) {
           return QStringLiteral("CNPJ %1   IE %2\n%3 - %4")
               .arg(c.text(QStringLiteral("EMIT_CNPJ")), c.text(QStringLiteral("EMIT_IE")), c.text(QStringLiteral("EMIT_MUNICIPIO")),
                    c.text(QStringLiteral("EMIT_UF")));
       }).font = FonteDanfe(7.5);
    cab.addBox(QStringLiteral("ppCarimboMoldura"), QRectF(w * 0.62 + 2, 0, w * 0.38 - 2, 80), 1.0);
    print::ReportItem& dacteTitulo = cab.addLabel(QStringLiteral("ppDacte"), QRectF(w * 0.62 + 2, 4, w * 0.38 - 2, 18),
                                                  manual ? QStringLiteral("CT-e MANUAL") : QStringLiteral("DACTE"));
    dacteTitulo.font = FonteDanfe(13, true);
    dacteTitulo.alignment = Qt::AlignCenter;
    print::ReportItem& carimbo = cab.addLabel(QStringLiteral("ppCarimbo"), QRectF(w * 0.62 + 2, 26, w * 0.38 - 2, 30),
                                              QStringLiteral("Documento para Conferência"));
    carimbo.font = FonteDanfe(11, true);
    carimbo.color = QColor(160, 0, 0);
    carimbo.alignment = Qt::AlignCenter;
    pagina = &cab.addLabel(QStringLiteral("ppPagina"), QRectF(w * 0.62 + 2, 60, w * 0.38 - 6, 12), QString());
    pagina->font = FonteDanfe(7);
    pagina->alignment = Qt::AlignRight | Qt::AlignVCenter;

    const double q = w / 4;
    CelulaDanfe(cab, QStringLiteral("ppNumero"), QRectF(0, 82, q, kCelula), QStringLiteral("NÚMERO"), QStringLiteral("NUMERO_DOCUMENTO"));
    CelulaDanfe(cab, QStringLiteral("ppSerie"), QRectF(q, 82, q / 2, kCelula), QStringLiteral("SÉRIE"), QStringLiteral("SERIE"));
    // This row is divided in quarters of q: number 1, series 0.5, date 1, and the status takes the
    // remaining 1.5.
    CelulaDanfe(cab, QStringLiteral("ppEmissao"), QRectF(1.5 * q, 82, q, kCelula), QStringLiteral("DATA DA EMISSÃO"),
                QStringLiteral("DATA_EMISSAO"));
    CelulaDanfe(cab, QStringLiteral("ppSituacao"), QRectF(2.5 * q, 82, w - 2.5 * q, kCelula), QStringLiteral("SITUAÇÃO"),
                QStringLiteral("SITUACAO_CTE"));
    CelulaDanfe(cab, QStringLiteral("ppChave"), QRectF(0, 106, w * 0.6, kCelula), QStringLiteral("CHAVE DE ACESSO"),
                QStringLiteral("CHAVE_ACESSO"));
    CelulaDanfe(cab, QStringLiteral("ppNatureza"), QRectF(w * 0.6, 106, w * 0.4, kCelula), QStringLiteral("CFOP - NATUREZA DA PRESTAÇÃO"),
                [](const print::ReportContext& c) {
                    return c.text(QStringLiteral("CFOP")) + QStringLiteral(" - ") + c.text(QStringLiteral("NATUREZA_OPERACAO"));
                });
    CelulaDanfe(cab, QStringLiteral("ppInicio"), QRectF(0, 130, w / 2, kCelula), QStringLiteral("INÍCIO DA PRESTAÇÃO"),
                QStringLiteral("INICIO_PRESTACAO"));
    CelulaDanfe(cab, QStringLiteral("ppFim"), QRectF(w / 2, 130, w / 2, kCelula), QStringLiteral("TÉRMINO DA PRESTAÇÃO"),
                QStringLiteral("FIM_PRESTACAO"));
    CelulaDanfe(cab, QStringLiteral("ppTomador"), QRectF(0, 154, w * 0.5, kCelula), QStringLiteral("TOMADOR DO SERVIÇO"),
                QStringLiteral("TOMADOR_NOME"));
    CelulaDanfe(cab, QStringLiteral("ppTomadorDocumento"), QRectF(w * 0.5, 154, w * 0.2, kCelula), QStringLiteral("CNPJ / CPF"),
                QStringLiteral("TOMADOR_DOCUMENTO"));
    CelulaDanfe(cab, QStringLiteral("ppTomadorMunicipio"), QRectF(w * 0.7, 154, w * 0.3, kCelula), QStringLiteral("MUNICÍPIO"),
                QStringLiteral("TOMADOR_MUNICIPIO"));
    CelulaDanfe(cab, QStringLiteral("ppProduto"), QRectF(0, 178, w * 0.4, kCelula), QStringLiteral("PRODUTO PREDOMINANTE"),
                QStringLiteral("PRODUTO_PREDOMINANTE"));
    // The amounts pass through dinheiro instead of being bound to the field, so a missing amount
    // leaves its cell blank.
    CelulaDanfe(cab, QStringLiteral("ppValorCarga"), QRectF(w * 0.4, 178, w * 0.2, kCelula), QStringLiteral("VALOR DA CARGA"),
                [](const print::ReportContext& c) { return dinheiro(c.value(QStringLiteral("VALOR_TOTAL_CARGA"))); }, Qt::AlignRight);
    CelulaDanfe(cab, QStringLiteral("ppValorPrestacao"), QRectF(w * 0.6, 178, w * 0.2, kCelula), QStringLiteral("VALOR DA PRESTAÇÃO"),
                [](const print::ReportContext& c) { return dinheiro(c.value(QStringLiteral("VALOR_PRESTACAO"))); }, Qt::AlignRight);
    CelulaDanfe(cab, QStringLiteral("ppValorReceber"), QRectF(w * 0.8, 178, w * 0.2, kCelula), QStringLiteral("VALOR A RECEBER"),
                [](const print::ReportContext& c) { return dinheiro(c.value(QStringLiteral("VALOR_RECEBER"))); }, Qt::AlignRight);

    // The documents: per row the series/number and pickup CNPJ, or the NF-e key.
    auto documentos = std::make_unique<print::Report>();
    // Not built with listagem, because here a row has two alternative layouts that share the same
    // place.
    documentos->data = documentos_.get();
    documentos->printIfEmpty = false;
    documentos->titleBand.height = 14;
    SecaoDanfe(documentos->titleBand, QStringLiteral("ppSecaoDocumentos"), 2, QStringLiteral("DOCUMENTOS ORIGINÁRIOS"), w);
    documentos->detail.height = 11;
    print::ReportItem* descNf = &documentos->detail.addField(QStringLiteral("ppDescNF"), QRectF(2, 1, w * 0.5, 9), QStringLiteral("DESC_NF"));
    print::ReportItem* retirada =
        &documentos->detail.addField(QStringLiteral("ppRetiradaCNPJ"), QRectF(w * 0.5, 1, w * 0.5 - 2, 9), QStringLiteral("RETIRADA_CNPJ"));
    print::ReportItem* descNfe =
        &documentos->detail.addField(QStringLiteral("ppDescDocNFe"), QRectF(2, 1, w - 4, 9), QStringLiteral("DESC_DOC_NFE"));
    for (print::ReportItem* i : {descNf, retirada, descNfe}) i->font = FonteDanfe(7);
    // The captured pointers refer to items inside the report object. Handing the unique_ptr over
    // below moves only the ownership, not the object, so they remain valid.
    documentos->detail.beforePrint = [descNf, retirada, descNfe](print::Band&, const print::ReportContext& c) {
        // A key made only of spaces counts as no key. All three flags are set for each row, since
        // an item would otherwise keep the visibility left by the row before. With a key the NF-e
        // text takes the full width; without one, series and number share the line with the pickup
        // CNPJ.
        const bool semChave = c.text(QStringLiteral("CHAVE_ACESSO")).trimmed().isEmpty();
        descNf->visible = semChave;
        retirada->visible = semChave;
        descNfe->visible = !semChave;
    };
    r.addSubReport(std::move(documentos), {});

    // The master row prints through its header; the listings follow it.
    r.detail.height = 0;
    // Documents and components have no callback here because the header callback has already
    // reopened their queries for this CT-e.
    r.addSubReport(listagem(servicos_.get(), w, {{QStringLiteral("NOME"), 0.7}, {QStringLiteral("VALOR"), 0.3}},
                            QStringLiteral("COMPONENTES DO VALOR DA PRESTAÇÃO")),
                   {});
    r.addSubReport(listagem(veiculos_.get(), w,
                            {{QStringLiteral("PLACA"), 0.2}, {QStringLiteral("RENAVAM"), 0.25}, {QStringLiteral("TARA"), 0.15},
                             {QStringLiteral("CAPACIDADE_KG"), 0.2}, {QStringLiteral("PROPRIEDADE"), 0.2}},
                            QStringLiteral("VEÍCULOS")),
                   [this](print::Report&, const print::ReportContext& c) {
                       // The vehicles aren't touched by the header callback, so their query is
                       // moved to the current CT-e here; without this the listing would not follow
                       // the master row.
                       reabre(Q_DacteTransportador, QStringLiteral("ID_CTE"), c);
                   });
}

// Runs for each CT-e header, ahead of the listings that depend on it, and is shared by both
// reports. A query added for a new listing must be reopened here or in that listing's own
// callback.
void TConferenciaCTe::cabecalhoBeforePrint(print::ReportItem* pagina, const print::ReportContext& context) {
    reabre(Q_DocDacte, QStringLiteral("ID_CTE"), context);
    reabre(Q_ServicoDacte, QStringLiteral("ID_CTE"), context);
    ++contadorPagina;
    if (pagina) pagina->text = QStringLiteral("1/") + QString::number(contadorPagina);
}

void TConferenciaCTe::DacteConferenciaBeforePrint(print::Report&) { logoUmaVez(ppImage2); }

void TConferenciaCTe::ppRCTBeforePrint(print::Report&) { logoUmaVez(ppImage4); }

// The argument chooses both the data and the layout: 0 reads key 5 and shows DacteConferencia, 1
// reads key 25 and shows ppRCT. The parameter has to be set between close and open to take effect.
bool TConferenciaCTe::visualizar(int manual) {
    Q_DacteConferencia.close();
    Q_DacteConferencia.paramByName(QStringLiteral("MANUAL")).setValue(manual);
    Q_DacteConferencia.open();
    if (Q_DacteConferencia.isEmpty()) return false;
    // Reset before the preview starts, so the header callback, which increments first, begins at 1
    // in each call.
    contadorPagina = 0;
    janela_.habilitarBotoes(false);
    auto reabilita = qScopeGuard([this] { janela_.habilitarBotoes(true); });
    TF_Preview(&janela_).Execute(manual == 0 ? DacteConferencia : ppRCT);
    return true;
}

} // namespace zelta
