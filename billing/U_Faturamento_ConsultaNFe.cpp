// Billing window, consultation tab: the company's outgoing and return NF-e of
// a period by situation, and the export of the ticked notes' XML, one file
// per note named by its access key.
#include "billing/U_Faturamento.h"
#include "billing/GanchosFaturamento.h"
#include "billing/U_Faturamento_p.h"

#include "frame/C_JanelaModelo.h"
#include "frame/U_ZELTA.h"
#include "frame/XmlGuardado.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Exception.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControl.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace zelta {

using namespace faturamento;

namespace {

// The company's outgoing invoices of the period that are no returns, and its
// return invoices (addressed to the return's supplier when it has one), each
// with its NF-e, category and the order's agent; a note without situation is
// "D" when it has divergences, else "P".
const char* const kSqlConsultaNFe =
    "SELECT /*PRG# 4405*/ 0 SELECAO_EDOC, X.* FROM (\n"
    " SELECT DECODE(N.ORIGEM, 'M', 'Avulsa', 'Faturamento') DESC_ORIGEM, N.ORIGEM, /*COLUNAS*/,\n"
    "        N.CODIGO_CLIENTE CODIGO_CLIENTE_FORNECEDOR, CL.NOME NOME_CLIENTE_FORNECEDOR\n"
    "   FROM ZELTA_MAT.NOTA_SAIDA N\n"
    "   /*JUNCOES*/\n"
    "  WHERE N.CODIGO_EMPRESA = :EMPRESA\n"
    "    AND TRUNC(N.DATA_EMISSAO) BETWEEN :DATA_INICIAL AND :DATA_FINAL\n"
    "    AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.NOTA_DEVOLUCAO D WHERE D.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)\n"
    " UNION ALL\n"
    " SELECT 'Devolução' DESC_ORIGEM, 'D' ORIGEM, /*COLUNAS*/,\n"
    "        NVL(F.CODIGO_FORNECEDOR, N.CODIGO_CLIENTE) CODIGO_CLIENTE_FORNECEDOR,\n"
    "        NVL(F.RAZAO_SOCIAL, CL.NOME) NOME_CLIENTE_FORNECEDOR\n"
    "   FROM ZELTA_MAT.NOTA_SAIDA N\n"
    "   JOIN ZELTA_MAT.NOTA_DEVOLUCAO D ON D.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
    "   LEFT JOIN ZELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = D.CODIGO_FORNECEDOR\n"
    "   /*JUNCOES*/\n"
    "  WHERE N.CODIGO_EMPRESA = :EMPRESA\n"
    "    AND TRUNC(N.DATA_EMISSAO) BETWEEN :DATA_INICIAL AND :DATA_FINAL) X\n"
    " WHERE X.SITUACAO_NOTA IN (SELECT CARACTER FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 0)\n"
    "   AND X.CHAVE_ACESSO IS NOT NULL\n"
    " ORDER BY X.DATA_EMISSAO DESC, X.NOTA_SAIDA DESC";

// What both halves read of the invoice and its NF-e.
const char* const kColunasConsultaNFe =
    "N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA,\n"
    "        N.SERIE, N.ESPECIE, N.DATA_EMISSAO, N.DATA_SAIDA, N.VALOR_TOTAL, N.SEQUENCIAL_ROMANEIO,\n"
    "        NVL(N.SITUACAO, DECODE((SELECT COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA_DIVERGENCIA DV\n"
    "                                 WHERE DV.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA), 0, 'P', 'D')) SITUACAO_NOTA,\n"
    "        NFE.ID_NOTA_FISCAL, NFE.CHAVE_ACESSO, NFE.FORMA_EMISSAO,\n"
    "        CASE WHEN NFE.SITUACAO IS NOT NULL AND NFE.EMITENTE = 0\n"
    "             THEN SUBSTR(ZELTA_NFE.DESCRICAO_SITUACAO(NFE.SITUACAO, 'NF'), 1, 255)\n"
    "             ELSE SUBSTR(ZELTA_NFE.DESCRICAO_SITUACAO(N.SITUACAO, 'NS'), 1, 255) END DESC_SITUACAO,\n"
    "        CASE WHEN NFE.SITUACAO IS NOT NULL AND NFE.EMITENTE = 0\n"
    "             THEN ZELTA_NFE.DESCRICAO_FORMA_EMISSAO(NVL(NFE.FORMA_EMISSAO, 1)) END DESC_FORMA_EMISSAO,\n"
    "        NVL(MNF.CODIGO, MCP.CODIGO) MODELO_DOCUMENTO,\n"
    "        CP.DESCRICAO DESCRICAO_CATEGORIA, P.CODIGO_REPRESENTANTE CODIGO_AGENTE, RP.NOME NOME_AGENTE,\n"
    "        NFE.USUARIO_CRIACAO || ' ' || TO_CHAR(NFE.DATA_CRIACAO, 'DD/MM/YYYY hh24:mi') CRIACAO";

// These joins go into both halves of the consultation, after its alias N. The first is an inner
// join, so an invoice with no NF-e row is left out; the others are left joins, so a missing
// client, category, order or agent only leaves its columns null. Order matters: MCP joins through
// CP and RP through P, so those two must come first. MNF and MCP read the same table twice,
// because the model comes from the NF-e and falls back to the order category's.
const char* const kJuncoesConsultaNFe =
    "JOIN ZELTA_NFE.NOTA_FISCAL NFE ON NFE.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
    "   LEFT JOIN ZELTA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
    "   LEFT JOIN ZELTA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO\n"
    "   LEFT JOIN ZELTA_FIS.MODELO_DOCUMENTO_EFD MNF ON MNF.ID_MODELO_DOCUMENTO_EFD = NFE.ID_MODELO_DOCUMENTO_EFD\n"
    "   LEFT JOIN ZELTA_FIS.MODELO_DOCUMENTO_EFD MCP ON MCP.ID_MODELO_DOCUMENTO_EFD = CP.ID_MODELO_DOCUMENTO_EFD\n"
    "   LEFT JOIN ZELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO\n"
    "   LEFT JOIN ZELTA_VEN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE";

// Builds the statement from its frame by filling the two markers. Each marker stands once in each
// half, and replace() changes every occurrence, so both halves get the same column list in the
// same order, which UNION ALL needs because it pairs columns by position.
QString SqlConsultaNFe() {
    // The text is decoded as UTF-8 because the statement holds accented literals such as
    // 'Devolução'.
    return QString::fromUtf8(kSqlConsultaNFe)
        .replace(QStringLiteral("/*COLUNAS*/"), QString::fromUtf8(kColunasConsultaNFe))
        .replace(QStringLiteral("/*JUNCOES*/"), QString::fromUtf8(kJuncoesConsultaNFe));
}

// clang-format off
const ui::ColumnSpec kColunasConsulta[] = {
    {.name = nullptr, .field = "SELECAO_EDOC", .caption = "", .width = 26, .checked = "1", .unchecked = "0"},
    {.name = nullptr, .field = "DESC_ORIGEM", .caption = "Origem Doc.", .width = 85, .readOnly = true},
    {.name = nullptr, .field = "SEQUENCIAL_ROMANEIO", .caption = "Romaneio", .width = 70, .readOnly = true},
    {.name = nullptr, .field = "MODELO_DOCUMENTO", .caption = "Modelo", .width = 50, .readOnly = true},
    {.name = nullptr, .field = "ESPECIE", .caption = "Espécie", .width = 55, .readOnly = true},
    {.name = nullptr, .field = "SERIE", .caption = "Série", .width = 40, .readOnly = true},
    {.name = nullptr, .field = "NOTA_SAIDA", .caption = "Documento", .width = 75, .readOnly = true},
    {.name = nullptr, .field = "DESC_SITUACAO", .caption = "Situação", .width = 85, .readOnly = true},
    {.name = nullptr, .field = "DESC_FORMA_EMISSAO", .caption = "Modo", .width = 85, .readOnly = true},
    {.name = nullptr, .field = "DESCRICAO_CATEGORIA", .caption = "Categoria", .width = 140, .readOnly = true},
    {.name = nullptr, .field = "CODIGO_CLIENTE_FORNECEDOR", .caption = "Destinatário", .width = 80, .readOnly = true},
    {.name = nullptr, .field = "NOME_CLIENTE_FORNECEDOR", .caption = "Razão Social", .width = 220, .readOnly = true},
    {.name = nullptr, .field = "DATA_EMISSAO", .caption = "Emissão", .width = 80, .readOnly = true},
    {.name = nullptr, .field = "DATA_SAIDA", .caption = "Saída", .width = 80, .readOnly = true},
    {.name = nullptr, .field = "VALOR_TOTAL", .caption = "Valor Total", .width = 90, .readOnly = true},
    {.name = nullptr, .field = "CODIGO_AGENTE", .caption = "Agente", .width = 60, .readOnly = true},
    {.name = nullptr, .field = "NOME_AGENTE", .caption = "Nome", .width = 160, .readOnly = true},
    {.name = nullptr, .field = "CRIACAO", .caption = "Criação", .width = 150, .readOnly = true},
    {.name = nullptr, .field = "CHAVE_ACESSO", .caption = "Chave", .width = 300, .readOnly = true},
};
// clang-format on

void aviso(const QString& texto) { ui::Dialogs::messageDlg(texto, ui::mtWarning, ui::mbOK); }

} // namespace

// ExportaDocumentosConsulta relies on this check before it uses the key as a file name. The
// pattern is anchored at both ends, so 43 or 45 digits, an empty key, or 44 digits with a path or
// a line break around them all fail. Without the anchoring, any text that merely contained 44
// digits would pass.
bool ChaveAcessoValida(const QString& chave) {
    // Built once, on the first call. Without the Unicode option, \d accepts only the ASCII digits
    // 0 to 9.
    static const QRegularExpression digitos(QRegularExpression::anchoredPattern(QStringLiteral("\\d{44}")));
    return digitos.match(chave).hasMatch();
}

// Brings any mix of line ends to LF, splits, and joins again with CRLF. For example "a\rb\r\nc"
// becomes "a\nb\nc" and leaves as "a\r\nb\r\nc\r\n".
QByteArray XmlComQuebrasCRLF(const QString& xml) {
    QString texto = xml;
    // CRLF pairs must go first: if the lone CR were replaced before them, each pair would become
    // two LF and add an empty line.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(u'\r', u'\n');
    // Splitting an empty text gives one empty item, which is then removed, so empty input gives
    // empty output. Only one empty item is dropped at the end: "a\n\n" keeps its blank line and
    // gives "a\r\n\r\n".
    QStringList linhas = texto.split(u'\n');
    // The last line ends like the others; an ending break adds no empty line.
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    QString saida;
    for (const QString& l : linhas) saida += l + QStringLiteral("\r\n");
    return saida.toUtf8();
}

// Prepares the consultation's dataset and builds the tab's widgets, all children of tbsConsulta.
// It must run before AtualizaConsulta and ExportaDocumentosConsulta, which use the date fields and
// the grid created here.
void TF_Faturamento::montaAbaConsulta() {
    Q_ConsultaNFe.sql().setText(SqlConsultaNFe());
    // SELECAO_EDOC is a constant 0 in the SELECT and no table column, so a tick can live only in
    // the dataset's cached rows.
    Q_ConsultaNFe.setCachedUpdates(true);
    // Runs at each opening, so the statement follows the boxes as they are at that moment. The
    // boxes are created further down; the handler reads their members only when it runs, so the
    // dataset must not be opened before then.
    Q_ConsultaNFe.beforeOpen = [this](db::DataSet&) {
        // The statement keeps the situations listed under key 0 of CLAUSULA_IN. Clearing comes
        // first, or letters from an earlier opening would still count. With Autorizadas and
        // Canceladas checked the list is "I" and "C"; with no box checked it is empty and no note
        // is returned.
        LimpaClausulaIn(0);
        const std::pair<QCheckBox*, const char*> situacoes[] = {
            {cbAutorizadasConsulta, "I"}, {cbCanceladasConsulta, "C"}, {cbDenegadasConsulta, "R"}};
        for (const auto& [caixa, letra] : situacoes)
            if (caixa->isChecked()) InsereClausulaIn(0, QString::fromLatin1(letra));
    };
    auto* aba = new QVBoxLayout(tbsConsulta);
    aba->setContentsMargins(2, 2, 2, 2);
    auto* filtros = new QHBoxLayout;
    filtros->addWidget(new QLabel(QStringLiteral("Período"), tbsConsulta));
    dtInicialConsulta = new ui::DateEdit(QStringLiteral("dtInicialConsulta"), tbsConsulta);
    dtFinalConsulta = new ui::DateEdit(QStringLiteral("dtFinalConsulta"), tbsConsulta);
    filtros->addWidget(dtInicialConsulta);
    filtros->addWidget(new QLabel(QStringLiteral("a"), tbsConsulta));
    filtros->addWidget(dtFinalConsulta);
    // Pointers to members let one loop create each box and store it in its own field, so name,
    // caption and colour stay together in one row.
    const std::tuple<QCheckBox * TF_Faturamento::*, const char*, const char*, QColor> caixas[] = {
        {&TF_Faturamento::cbAutorizadasConsulta, "cbAutorizadasConsulta", "Autorizadas", QColor(Qt::darkGreen)},
        {&TF_Faturamento::cbCanceladasConsulta, "cbCanceladasConsulta", "Canceladas", QColor(0xFF, 0x92, 0x24)},
        {&TF_Faturamento::cbDenegadasConsulta, "cbDenegadasConsulta", "Denegadas", QColor(Qt::gray)}};
    for (const auto& [membro, nome, titulo, cor] : caixas) {
        auto* c = new QCheckBox(QString::fromUtf8(titulo), tbsConsulta);
        c->setObjectName(QString::fromLatin1(nome));
        QPalette p = c->palette();
        p.setColor(QPalette::WindowText, cor);
        c->setPalette(p);
        this->*membro = c;
        filtros->addWidget(c);
    }
    filtros->addStretch(1);
    aba->addLayout(filtros);

    gridConsulta = new ui::DataGrid(QStringLiteral("gridConsulta"), tbsConsulta);
    gridConsulta->setDataSource(&DS_ConsultaNFe);
    // The tick column is the only one in the list not marked read-only; it shows 1 as checked and
    // 0 as unchecked.
    gridConsulta->addColumns(kColunasConsulta, QStringLiteral("cxDBTConsulta"));
    aba->addWidget(gridConsulta, 1);

    auto* botoes = new QHBoxLayout;
    btnSelecionarTodosConsulta =
        botao(QStringLiteral("btnSelecionarTodosConsulta"), QStringLiteral("Selecionar Todos"), tbsConsulta);
    btnDesmarcarTodosConsulta =
        botao(QStringLiteral("btnDesmarcarTodosConsulta"), QStringLiteral("Desmarcar Todos"), tbsConsulta);
    btnInverterSelecaoConsulta =
        botao(QStringLiteral("btnInverterSelecaoConsulta"), QStringLiteral("Inverter Seleção"), tbsConsulta);
    btnXMLConsulta = botao(QStringLiteral("btnXMLConsulta"), QStringLiteral("XML"), tbsConsulta);
    cxButton7 = botao(QStringLiteral("cxButton7"), QStringLiteral("Danfe"), tbsConsulta);
    for (QPushButton* b : {btnSelecionarTodosConsulta, btnDesmarcarTodosConsulta, btnInverterSelecaoConsulta})
        botoes->addWidget(b);
    botoes->addStretch(1);
    botoes->addWidget(btnXMLConsulta);
    botoes->addWidget(cxButton7);
    aba->addLayout(botoes);
    // Inside a QDialog a push button is auto-default, so Enter pressed in a date field could click
    // one of these and start an export.
    for (QPushButton* b :
         {btnSelecionarTodosConsulta, btnDesmarcarTodosConsulta, btnInverterSelecaoConsulta, btnXMLConsulta, cxButton7})
        b->setAutoDefault(false);
    // The three selection buttons share MarcaPedidos and differ only in the value passed: 1 to
    // select, 0 to clear, -1 to invert.
    ui::bindClick(btnSelecionarTodosConsulta, this,
                  [this](QObject*) { MarcaPedidos(Q_ConsultaNFe, 1, "SELECAO_EDOC"); });
    ui::bindClick(btnDesmarcarTodosConsulta, this,
                  [this](QObject*) { MarcaPedidos(Q_ConsultaNFe, 0, "SELECAO_EDOC"); });
    ui::bindClick(btnInverterSelecaoConsulta, this,
                  [this](QObject*) { MarcaPedidos(Q_ConsultaNFe, -1, "SELECAO_EDOC"); });
    // The argument is the export's tipo: 0 writes the XML, 1 the DANFE.
    ui::bindClick(btnXMLConsulta, this, [this](QObject*) { ExportaDocumentosConsulta(0); });
    ui::bindClick(cxButton7, this, [this](QObject*) { ExportaDocumentosConsulta(1); });
    for (QCheckBox* c : {cbAutorizadasConsulta, cbCanceladasConsulta, cbDenegadasConsulta})
        ui::connect(c, &QCheckBox::stateChanged, this, [this, c](int) { b_executaClick(c); });
}

// Fills empty dates, checks the period and reopens the consultation. Reopening reads the tick
// column as 0 again, so earlier ticks are lost.
void TF_Faturamento::AtualizaConsulta() {
    if (PodeReceberFoco(gridConsulta)) gridConsulta->setFocus();
    // Today comes from DataHoraServidor, so an empty field does not depend on the workstation's
    // clock.
    const QDate hoje = DataHoraServidor().date();
    if (dtInicialConsulta->isEmpty()) dtInicialConsulta->setDate(hoje);
    if (dtFinalConsulta->isEmpty()) dtFinalConsulta->setDate(hoje);
    // This test must follow the filling of empty fields. If the first date is empty and the last
    // one holds yesterday, the first becomes today and the period is refused.
    if (dtFinalConsulta->date() < dtInicialConsulta->date()) {
        ui::Dialogs::messageDlg(QStringLiteral("Data inicial não pode ser maior que a final !"), ui::mtWarning,
                                ui::mbOK);
        if (PodeReceberFoco(dtInicialConsulta)) dtInicialConsulta->setFocus();
        // Closing the dataset keeps the rows of the previous period from standing under dates they
        // do not belong to.
        Q_ConsultaNFe.close();
        return;
    }
    empresa = EmpresaTrabalho();
    // A value of 1 in vTimerAtivo skips one opening: the flag is set back to 0 below, so the next
    // call that gets here opens the dataset. The statement truncates the issue date, so a note
    // issued at 18:40 on the last day is still in the period.
    if (vTimerAtivo != 1)
        Q_ConsultaNFe.open({{QStringLiteral("DATA_INICIAL"), DiaDoEdit(dtInicialConsulta)},
                            {QStringLiteral("DATA_FINAL"), DiaDoEdit(dtFinalConsulta)},
                            {QStringLiteral("EMPRESA"), EmpresaSelecionada()}});
    vTimerAtivo = 0;
}

namespace {

// Shared by every window of the process and empty until RegistraExportadorDanfe is called; while
// it is empty, the DANFE export ends with OperacaoIndisponivel.
CriaExportadorDanfe criaExportadorDanfe;

// The model the DANFE is drawn with: the company's own, else the component's portrait one.
QString ModeloDanfe(double empresa, const ExportadorDanfe& componente) {
    // The empty default covers a company with no parameter row, which then takes the same path as
    // an empty ARQUIVO_RTM.
    const QString rtm = db::Query::scalar(QStringLiteral("SELECT /*PRG# 4405*/ ARQUIVO_RTM FROM ZELTA_NFE.PARAMETROS "
                                                         " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                                          {{QStringLiteral("CODIGO_EMPRESA"), empresa}}, QString())
                            .toString();
    // The two parts are joined with no separator between them, so DiretorioTemplates() has to end
    // with one.
    return !rtm.isEmpty() ? rtm : componente.DiretorioTemplates() + QStringLiteral("Danfe\\retrato.rtm");
}

} // namespace

// A later registration replaces the earlier one.
void RegistraExportadorDanfe(CriaExportadorDanfe cria) { criaExportadorDanfe = std::move(cria); }
// True means only that a factory is registered. It may still return no component for a given
// company, which the export checks by itself.
bool ExportadorDanfeInstalado() { return static_cast<bool>(criaExportadorDanfe); }

// Writes each ticked note into the chosen folder as <access key>.xml (its
// stored XML, UTF-8 with CRLF line ends) or <access key>.pdf (its DANFE by
// the company's NF-e component). A key that is not 44 digits is never joined
// to the folder, and success is said only when every file was written;
// otherwise the notes left out are named (a DANFE the component could not
// make stops the export with its error).
void TF_Faturamento::ExportaDocumentosConsulta(int tipo) {
    if (tipo == 1 && !criaExportadorDanfe) {
        OperacaoIndisponivel(this);
        return;
    }
    QList<double> notas;
    // With the dataset closed the list stays empty, and the user gets the same warning as when
    // nothing is ticked.
    if (Q_ConsultaNFe.active())
        for (int r : gridConsulta->displayRows())
            Q_ConsultaNFe.atRow(r, [&] {
                if (Q_ConsultaNFe.fieldByName("SELECAO_EDOC").asInteger() == 1)
                    notas << Q_ConsultaNFe.fieldByName("ID_NOTA_FISCAL").asFloat();
            });
    if (notas.isEmpty()) {
        aviso(QStringLiteral("Selecione ao menos uma nota para continuar."));
        return;
    }
    // Key 22 carries the ticked ids to the query below, apart from key 0, which holds the
    // situations. It is cleared first so ids of an earlier export do not come along. An id listed
    // twice still gives one row, because the query tests it with IN.
    LimpaClausulaIn(22);
    for (double id : notas) InsereClausulaIn(22, id);
    QString pasta;
    // Cancelling the dialog, or a blank path, ends the export without a message.
    if (!ui::Dialogs::selectDirectory(QStringLiteral("Selecione a pasta"), pasta) || pasta.trimmed().isEmpty()) return;
    const QDir destino(pasta);
    if (!destino.exists()) throw Exception(QStringLiteral("A pasta \"%1\" não existe.").arg(pasta));
    std::unique_ptr<ExportadorDanfe> componente;
    QString modelo;
    if (tipo == 1) {
        // One component, for the selected company, serves the whole loop. It is created only after
        // the folder is accepted, so a cancelled dialog costs nothing.
        componente = criaExportadorDanfe(int(EmpresaSelecionada()));
        if (!componente) throw Exception(QStringLiteral("Componente de NF-e da empresa não disponível."));
        modelo = ModeloDanfe(EmpresaSelecionada(), *componente);
    }
    const auto marca = Q_ConsultaNFe.bookmark();
    // The guard puts the grid back on its row on every way out, exceptions included. It tests the
    // dataset and the bookmark first, since either may no longer be valid by then.
    const auto volta = qScopeGuard([this, marca] {
        if (Q_ConsultaNFe.active() && Q_ConsultaNFe.bookmarkValid(marca)) Q_ConsultaNFe.gotoBookmark(marca);
    });
    db::Query q(DataBaseName());
    q.open(
        QStringLiteral("SELECT /*PRG# 4405*/ ARQUIVO_NFE, CHAVE_ACESSO, SITUACAO FROM ZELTA_NFE.NOTA_FISCAL "
                       " WHERE ID_NOTA_FISCAL IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 22)"));
    QStringList falhas;
    for (q.first(); !q.eof(); q.next()) {
        const QString chave = q.fieldByName("CHAVE_ACESSO").asString().trimmed();
        // A refused note is recorded and the loop goes on, so one bad key does not keep the others
        // from being exported.
        if (!ChaveAcessoValida(chave)) {
            falhas << QStringLiteral("chave de acesso inválida \"%1\"").arg(chave);
            continue;
        }
        // A note without its stored XML would make an empty file counted as exported.
        if (!temXmlGuardado(q.fieldByName("ARQUIVO_NFE").asString())) {
            falhas << chave + QStringLiteral(" (XML da nota não armazenado)");
            continue;
        }
        if (tipo == 1) {
            try {
                // A cancelled note's DANFE must say so: its stored XML is the authorised one.
                const auto exporta = q.fieldByName("SITUACAO").asString() == u"C"
                                         ? &ExportadorDanfe::ExportarDanfeCancelada
                                         : &ExportadorDanfe::ExportarDanfe;
                ((*componente).*exporta)(QStringLiteral("1"), q.fieldByName("ARQUIVO_NFE").asString(), 0,
                                         destino.filePath(chave + QStringLiteral(".pdf")), 1, modelo);
            } catch (const Abort&) {
                // This handler must stand before the general one, so an Abort leaves unchanged and
                // is not turned into a failure message.
                throw;
            } catch (const std::exception& e) {
                throw Exception(QStringLiteral(" Falha ao obter a DANFE da NFe!") + u'\r' + ui::exceptionMessage(e));
            }
            continue;
        }
        try {
            core::writeFileWhole(destino.filePath(chave + QStringLiteral(".xml")),
                                 XmlComQuebrasCRLF(q.fieldByName("ARQUIVO_NFE").asString()));
        } catch (const Exception& e) {
            // A file that cannot be written is only noted here, and the next note is tried. In the
            // DANFE branch, by contrast, an exception ends the loop; files already written stay in
            // the folder.
            falhas << chave + QStringLiteral(" (") + e.message() + u')';
        }
    }
    // With two failures in an XML export the text reads "Não foi possível exportar o XML de 2
    // nota(s): ...". The joined reasons are the last argument, so a percent sign inside a bad key
    // is not taken for a placeholder.
    if (!falhas.isEmpty())
        throw Exception(QStringLiteral("Não foi possível exportar %1 de %2 nota(s): %3")
                            .arg(tipo == 1 ? QStringLiteral("a DANFE") : QStringLiteral("o XML"))
                            .arg(falhas.size())
                            .arg(falhas.join(QStringLiteral("; "))));
    ui::Dialogs::messageDlg(tipo == 1 ? QStringLiteral("Danfe(s) exportado(s) com sucesso!")
                                      : QStringLiteral("XML(s) exportado(s) com sucesso!"),
                            ui::mtInformation, ui::mbOK);
}

} // namespace zelta
