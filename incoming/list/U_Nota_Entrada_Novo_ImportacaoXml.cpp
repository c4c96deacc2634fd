// Incoming-invoice list, the "Importação XML" tab: the documents the tax
// authority distributed to the company that are not incoming invoices yet,
// their colours and legend, the ticks, ignoring a document, the history and
// the exports.
#include "incoming/list/LeituraCTeDaLista.h"
#include "platform/db/MarkRows.h"
#include "incoming/list/U_HistoricoManifesto.h"
#include "incoming/list/U_Nota_Entrada_ExportarXml.h"
#include "incoming/list/U_Nota_Entrada_Novo.h"
#include "platform/core/Decimal.h"
#include "incoming/list/U_Nota_Entrada_Novo_Mde_p.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/GuardedWrite.h"
#include "platform/net/Xml.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlowLayout.h"

#include <QHBoxLayout>
#include <QRegularExpression>
#include <QScopeGuard>
#include <memory>

namespace zelta {

namespace {

const char* const kSqlImportaXML = R"(SELECT /*PRG #1753*/ 0 "CHECK",
       MDE.ID_MDECONSULTARETORNO,
       MDE.CHAVE,
       MDE.SERIE,
       MDE.NNF,
       MDE.HANDLE,
       MDE.NSU,
       MDE.CODIGO_EMPRESA,
       MDE.SITUACAO_NFE SITUACAO,
       MDE.TIPO_CONSULTA ESPECIE,
       MDE.CNPJ_EMITENTE CNPJ,
       NVL(MDE.NOME_EMITENTE,
           NVL((SELECT MAX(F.RAZAO_SOCIAL) FROM ZELTA_MAT.FORNECEDOR F
                 WHERE F.CGC = REPLACE(MDE.CNPJ_EMITENTE, CHR(13), '')), '<NÃO IDENTIFICADO>')) NOMEEMITENTE,
       MDE.VALOR_TOTAL VALORTOTAL,
       MDE.DHEMI DTEMISSAO,
       DECODE(MDE.XML_DOWNLOAD, 'S', 'Sim', 'Não') XML,
       'Não' CADASTRADO,
       HM.EVENTO,
       CASE WHEN HM.EVENTO IN ('1', 'CO') THEN 'Confirmação da Operação'
            WHEN HM.EVENTO IN ('2', 'CC') THEN 'Ciência da Operação'
            WHEN HM.EVENTO IN ('3', 'DO') THEN 'Desconhecimento'
            WHEN HM.EVENTO IN ('4', 'OR') THEN 'Operação não Realizada'
            WHEN HM.EVENTO = 'X' THEN 'Desacordo'
       END MDEDESCRICAO,
       CASE WHEN HM.ID_HISTORICO_MANIFESTO IS NULL THEN 'Não'
            WHEN HM.EVENTO = '1' THEN 'Sim/Confirmado'
            ELSE 'Sim'
       END MDE,
       DECODE(MDE.ARQUIVO_XML_INVALIDO, 1, 'S', 'N') ARQUIVO_XML_INVALIDO,
       NVL(MDE.CIENCIAOPERACAO_CONFIRMADA, 'N') CIENCIAOPERACAO_CONFIRMADA,
       CASE WHEN EXISTS (SELECT 1 FROM ZELTA_VEN.ITEM_MULTICTE IM WHERE IM.CTE_CHAVE_ACESSO = MDE.CHAVE)
            THEN 'Sim' ELSE 'Não' END MULTICTE,
       NVL(MDE.IGNORAR_IMPORTACAO, 0) IGNORAR_IMPORTACAO,
       LPAD(MDE.NSU, 15, '0') NSU_COMPLETO,
       CASE WHEN MDE.TIPO_CONSULTA = 'CTE' THEN
            (SELECT X.ARQUIVO_XML FROM ZELTA_FIS.MDE_XMLNFE X
              WHERE X.ID_MDE_XMLNFE = (SELECT MAX(X2.ID_MDE_XMLNFE) FROM ZELTA_FIS.MDE_XMLNFE X2
                                        WHERE X2.CHAVE = MDE.CHAVE AND X2.ARQUIVO_XML IS NOT NULL))
       END XML_CTE
  FROM ZELTA_FIS.MDE_CONSULTARETORNO MDE
  LEFT JOIN ZELTA_NFE.HISTORICO_MANIFESTO HM
         ON HM.ID_HISTORICO_MANIFESTO = (SELECT MAX(H2.ID_HISTORICO_MANIFESTO) FROM ZELTA_NFE.HISTORICO_MANIFESTO H2
                                          WHERE H2.CHAVE_ACESSO = MDE.CHAVE)
 WHERE MDE.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND (:ELIMINAR_FILTRO_DATA = 1 OR TRUNC(MDE.DHEMI) BETWEEN :DATA_INICIAL AND :DATA_FINAL)
   AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.NOTA_ENTRADA N WHERE N.CHAVE_ACESSO_NFE = MDE.CHAVE)
   AND NVL(MDE.IGNORAR_IMPORTACAO, 0) = :IGNORAR_IMPORTACAO
   /*FILTRO*/
 ORDER BY 2 DESC)";

// The search bar's fields on this tab: the column each one searches, and
// whether the value must be a number. The issuer's code has no column here.
struct CampoPesquisaXml {
    // SQL fragment with its own leading " AND " and trailing space; nullptr means the search field
    // has no column here and no condition is added.
    const char* coluna;
    // When true, a value that does not read as a whole number drops the filter instead of reaching
    // the database.
    bool numerico;
};
// Indexed by the position of ComboCampo, so the order here and in that combo must stay the same;
// AtualizaImportacaoXml also tests positions 1 (key) and 3 (CNPJ) by number.
const CampoPesquisaXml kCamposXml[] = {
    {" AND MDE.NNF ", true},
    {" AND MDE.CHAVE ", false},
    {nullptr, true},
    {" AND MDE.CNPJ_EMITENTE ", false},
    {" AND MDE.NOME_EMITENTE ", false},
};

// The field names must match the column aliases of kSqlImportaXML; renaming an alias there means
// renaming it here and in the fieldByName calls below.
const ui::ColumnSpec kColunasXml[] = {
    {nullptr, "CHECK", "", 24},
    {nullptr, "SITUACAO", "Situação", 95, true},
    {nullptr, "SERIE", "Série", 40, true},
    {nullptr, "NNF", "Documento", 75, true},
    {nullptr, "VALORTOTAL", "Valor Total", 90, true},
    {nullptr, "CNPJ", "CNPJ/CPF", 115, true},
    {nullptr, "NOMEEMITENTE", "Emitente", 220, true},
    {nullptr, "XML", "XML", 40, true},
    {nullptr, "DTEMISSAO", "Emissão", 125, true},
    {nullptr, "ESPECIE", "Espécie", 50, true},
    {nullptr, "MDEDESCRICAO", "MDe", 160, true},
    {nullptr, "CHAVE", "Chave de Acesso", 320, true},
    {nullptr, "MULTICTE", "MultiCte", 60, true},
};

// Used for the "Manifestado" label, from which the grid takes the text colour of those rows.
const QColor kFuchsia(255, 0, 255);

// The quotation marks are part of the text, because it is joined into hints and confirmation
// questions.
const QString kTermoIgnorada = QStringLiteral("\"Importação de XML ignorada\"");

// Exact, case-sensitive match against a short list. The literals are read as Latin-1, so only
// plain ASCII values belong in it; accented ones such as "Não" are compared with u"" literals
// instead.
bool um(const QString& v, std::initializer_list<const char*> valores) {
    for (const char* x : valores)
        if (v == QLatin1String(x)) return true;
    return false;
}

} // namespace

// Runs one statement with its values bound by name, for this tab and for the manifestation and
// download code. It does not look at how many rows were written, so an update that must hit its
// row needs a check after it, as in MarcaImportacaoIgnorada.
void notaentrada::executaSql(const QString& sql, db::Query::Binds binds) {
    db::Query q(DataBaseName());
    q.sql().setText(sql);
    for (const auto& [nome, valor] : binds) q.paramByName(nome).setValue(valor);
    q.execSql();
}

namespace {

// Turns a distributed document's "ignored" mark over only from the mark the
// list showed (`marca` requires it): a document another clerk marked or
// unmarked meanwhile is told as changed.
void MarcaImportacaoIgnorada(const QString& marca, const QVariant& id) {
    db::Query q(DataBaseName());
    q.sql().setText(marca);
    q.paramByName(QStringLiteral("id_mdeconsultaretorno")).setValue(id);
    q.execSql();
    // The update also demands the old mark, so zero rows written can mean a changed mark or a
    // missing record. This count asks for the id alone, which separates the two cases.
    db::requireWritten(q,
                       QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIS.MDE_CONSULTARETORNO "
                                      "WHERE ID_MDECONSULTARETORNO = :id_mdeconsultaretorno"),
                       {{QStringLiteral("id_mdeconsultaretorno"), id}});
}

} // namespace

// Classifies a row from the texts the query returned; the first rule that matches wins. For
// example, MDE "Sim", XML "Não", event "2" and ciência "S" give Manifestado; the same row with XML
// "Sim" gives XmlBaixado, and with ciência "N" it gives Pendente. The texts must match the CASE
// and DECODE results of kSqlImportaXML letter by letter.
TLegendaImportacaoXml LegendaImportacaoXml(const QString& mde, const QString& xml, const QString& cadastrado,
                                           const QString& evento, const QString& ciencia) {
    using L = TLegendaImportacaoXml;
    // "Sim/Confirmado" is what the query writes for event '1'; other recorded events give plain
    // "Sim". Both mean that a manifestation exists.
    const bool manifestado = um(mde, {"Sim", "Sim/Confirmado"});
    if (mde == u"Não" && xml == u"Não" && cadastrado == u"Não" && ciencia == u"N") return L::Pendente;
    if (mde == u"Sim" && xml == u"Não" && cadastrado == u"Não" && um(evento, {"2", "CC"}) && ciencia == u"S")
        return L::Manifestado;
    if (mde == u"Sim/Confirmado" && xml == u"Não" && cadastrado == u"Não" && um(evento, {"1", "CO"}) && ciencia == u"S")
        return L::ManifestadoConfirmado;
    // The recipient denied the operation or said that it did not take place; these share one
    // legend entry whichever form of the event code, digit or letters, was stored.
    if (mde == u"Sim" && xml == u"Não" && cadastrado == u"Não" && um(evento, {"3", "4", "DO", "OR"}) && ciencia == u"S")
        return L::ManifestadoDesconhecimento;
    if (manifestado && xml == u"Sim" && cadastrado == u"Não" && ciencia == u"S") return L::XmlBaixado;
    // A manifestation in the history does not settle the row while the distribution record still
    // has ciência "N", so it goes back to pending whatever its XML column says.
    if (manifestado && ciencia == u"N") return L::Pendente;
    // Combinations outside the rules, such as a "Desacordo" event 'X' without a downloaded XML,
    // get no legend colour and are drawn in the default black.
    return L::Nenhuma;
}

// Builds the tab once: first the two queries and their hooks, then the buttons, grid, legend,
// progress bar and message area, and last the click handlers. No query is opened here;
// AtualizaImportacaoXml does that for the list.
void TF_Nota_Entrada_Novo::MontaAbaImportacaoXml() {
    Q_ImportaXML.sql().setText(QString::fromUtf8(kSqlImportaXML));
    // Ticks and the values read from a CT-e are posted to the data set only. CHECK has no table
    // column behind it, so these edits have to stay in the local cache.
    Q_ImportaXML.setCachedUpdates(true);
    // The hook binds IGNORAR_IMPORTACAO at each opening, which is why AtualizaImportacaoXml sets
    // the other parameters but not that one.
    Q_ImportaXML.beforeOpen = [this](db::DataSet& ds) { Q_ImportaXMLBeforeOpen(ds); };
    Q_ImportaXML.afterOpen = [this](db::DataSet& ds) { Q_ImportaXMLAfterOpen(ds); };
    // Runs the species check after the clerk ticks a row. Posts made by the code itself raise
    // marcando_ first; without that, filling in CT-e values, bulk ticks and the untick inside the
    // check would all come back through here.
    Q_ImportaXML.afterPost = [this](db::DataSet&) {
        if (marcando_ || Q_ImportaXML.fieldByName("CHECK").asString() != u"1") return;
        ValidarEspecieSelecionada(Q_ImportaXML.fieldByName("ESPECIE").asString());
    };
    // Read by ConectarManagerXml and ImportarXmlNota. A company code of 0 falls back to the
    // database session's own company, and the outer join keeps the row when the company's state is
    // not in ESTADO, with a null time zone.
    Q_ParametrosEDoc.sql().setText(QStringLiteral(
        "SELECT /*PRG #1753*/ P.XML_USUARIO, LOWER(P.XML_HOST) XML_HOST, P.XML_PORTA, P.XML_GRUPO, P.XML_SENHA, "
        "P.EDOC_SERIE_SCAN, P.EDOC_MOTIVOS_CONTINGENCIA, P.EDOC_DELIMITADOR, ZELTA.SO_NUMERO(E.CGC) CNPJ, "
        "P.IDENTIFICACAO_AMBIENTE_NFE, UF.FUSO_HORARIO, E.UF "
        "FROM ZELTA_NFE.PARAMETROS P, ZELTA_FIS.EMPRESA E, ZELTA_MAT.ESTADO UF "
        "WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND UF.UF(+) = E.UF "
        "AND P.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA, 0, ZELTA.PKG_ZELTA.GET_EMPRESA, :CODIGO_EMPRESA)"));

    auto* aba = new QVBoxLayout(tbsImportacaoXML);
    auto* botoes = new ui::FlowLayout;
    // Takes the member pointer by reference, so creating the button and storing it in the form are
    // one step; the tab page is the parent and owns the button.
    auto botao = [&](ui::SpeedButton*& b, const char* nome, const QString& titulo, const QString& dica = QString()) {
        b = new ui::SpeedButton(QString::fromLatin1(nome), titulo, tbsImportacaoXML, dica);
        botoes->addWidget(b);
    };
    botao(b_importa_nota, "b_importa_nota", QStringLiteral("&Gerar Nota Entrada"),
          QStringLiteral("Importar XML e Gerar Documento de Entrada"));
    botao(b_mde, "b_mde", QStringLiteral("Manifestação"), QStringLiteral("Manifestação do Destinatário"));
    botao(b_SelecionarTodos, "b_SelecionarTodos", QStringLiteral("Selecionar Todos"));
    botao(b_DesmarcarTodos, "b_DesmarcarTodos", QStringLiteral("Desmarcar Todos"));
    botao(b_InverterSelecao, "b_InverterSelecao", QStringLiteral("Inverter Seleção"));
    botao(btnIgnorarImportacao, "btnIgnorarImportacao", QStringLiteral("Ignorar Importação"),
          QStringLiteral("Marcar documento como ") + kTermoIgnorada);
    botao(btnDesfazerIgnorarImportacao, "btnDesfazerIgnorarImportacao", QStringLiteral("Desfazer Ignorar"),
          QStringLiteral("Desmarcar documento como ") + kTermoIgnorada);
    // The object name differs from the member name here, so a search by object name has to use the
    // name given in this call.
    botao(btnHistoricoManifesto, "cxEditRepository1ButtonItem1", QStringLiteral("Histórico MDe"),
          QStringLiteral("Clique aqui para visualizar os Detalhes da Manifestação"));
    botao(btnExportaExcel, "btnExportaExcel", QStringLiteral("Excel"), QStringLiteral("Exportar para Excel"));
    botao(btnExportarXML, "btnExportarXML", QStringLiteral("Exportar XML"), QStringLiteral("Exportar XML em pasta local"));
    botao(btnForcarDownloadXML, "btnForcarDownloadXML", QStringLiteral("Forçar importação do XML"));
    // The button starts hidden, but its handler is still needed: b_importa_notaClick calls it when
    // the chosen document has no XML yet.
    btnForcarDownloadXML->hide();
    // Matches the check box, which starts unticked; cbExibiDocumentosImportacaoXmllgnoradaClick
    // later swaps this button with the ignore button.
    btnDesfazerIgnorarImportacao->hide();
    cbExibiDocumentosImportacaoXmllgnorada =
        new QCheckBox(QStringLiteral("Exibir documentos com importação de XML ignorada"), tbsImportacaoXML);
    cbExibiDocumentosImportacaoXmllgnorada->setObjectName(QStringLiteral("cbExibiDocumentosImportacaoXmllgnorada"));
    botoes->addWidget(cbExibiDocumentosImportacaoXmllgnorada);
    aba->addLayout(botoes);

    view_ImportacaoXml = new ui::DataGrid(QStringLiteral("view_ImportacaoXml"), tbsImportacaoXML);
    view_ImportacaoXml->setStyles(EstiloGrade());
    view_ImportacaoXml->setDataSource(&DS_ImportaXML);
    view_ImportacaoXml->addColumns(kColunasXml, QStringLiteral("view_ImportacaoXml"));
    // The tick is the text "1" or "0"; the counters, the species check and the generation of the
    // invoice compare CHECK with "1".
    view_ImportacaoXml->columnByField(QStringLiteral("CHECK"))->setCheckBox(QStringLiteral("1"), QStringLiteral("0"));
    view_ImportacaoXml->onDrawCell = [this](ui::GridCell& cell) { view_ImportacaoXmlCustomDrawCell(cell); };
    // Only a double click in the MDe column opens the history; in other columns it does nothing.
    view_ImportacaoXml->onDblClick = [this](QObject* s) {
        const ui::GridColumn* c = view_ImportacaoXml->selectedColumn();
        if (c && c->fieldName() == u"MDEDESCRICAO") cxEditRepository1ButtonItem1PropertiesButtonClick(s);
    };
    aba->addWidget(view_ImportacaoXml, 3);

    auto* legenda = new QHBoxLayout;
    // The colour is set on the label and view_ImportacaoXmlCustomDrawCell reads it back from
    // there, so changing a label's colour changes the rows too and the legend cannot drift from
    // the grid.
    auto rotulo = [&](QLabel*& l, const char* nome, const QString& texto, const QColor& cor) {
        l = new QLabel(texto, tbsImportacaoXML);
        l->setObjectName(QString::fromLatin1(nome));
        ui::setFontColor(l, cor);
        legenda->addWidget(l);
    };
    rotulo(lbPendente, "lbPendente", QStringLiteral("Pendente"), ui::colors::clRed);
    rotulo(lbManifestado, "lbManifestado", QStringLiteral("Manifestado"), kFuchsia);
    rotulo(lbManifestadoConfirmado, "lbManifestadoConfirmado", QStringLiteral("Manifestado e Confirmado"), ui::colors::clGreen);
    rotulo(lbManifestadoDesconhecimento, "lbManifestadoDesconhecimento",
           QStringLiteral("Manifestado - Desconhecimento ou Operação não realizada"), ui::colors::clBlack);
    rotulo(lbXmlBaixado, "lbXmlBaixado", QStringLiteral("XML Baixado"), ui::colors::clBlue);
    legenda->addStretch(1);
    aba->addLayout(legenda);

    // Stays hidden except while EnviarManifestacao works through its keys.
    ProgressBar1 = new QProgressBar(tbsImportacaoXML);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();
    aba->addWidget(ProgressBar1);
    redtResultado = new QTextEdit(tbsImportacaoXML);
    redtResultado->setObjectName(QStringLiteral("redtResultado"));
    redtResultado->setReadOnly(true);
    aba->addWidget(redtResultado, 1);

    ui::bindClick(b_importa_nota, this, &TF_Nota_Entrada_Novo::b_importa_notaClick);
    ui::bindClick(b_mde, this, &TF_Nota_Entrada_Novo::b_mdeClick);
    ui::bindClick(btnForcarDownloadXML, this, &TF_Nota_Entrada_Novo::btnForcarDownloadXMLClick);
    ui::bindClick(btnIgnorarImportacao, this, &TF_Nota_Entrada_Novo::btnIgnorarImportacaoClick);
    ui::bindClick(btnDesfazerIgnorarImportacao, this, &TF_Nota_Entrada_Novo::btnDesfazerIgnorarImportacaoClick);
    ui::bindClick(btnHistoricoManifesto, this, &TF_Nota_Entrada_Novo::cxEditRepository1ButtonItem1PropertiesButtonClick);
    ui::bindClick(btnExportaExcel, this, &TF_Nota_Entrada_Novo::btnExportaExcelClick);
    ui::bindClick(btnExportarXML, this, &TF_Nota_Entrada_Novo::btnExportarXMLClick);
    connect(b_SelecionarTodos, &QToolButton::clicked, this, [this] { MarcarTodos(1); });
    connect(b_DesmarcarTodos, &QToolButton::clicked, this, [this] { MarcarTodos(0); });
    connect(b_InverterSelecao, &QToolButton::clicked, this, [this] { InverterSelecao(); });
    // Connected to clicked, which Qt emits for a user's click but not for setChecked, so setting
    // the box from code would neither refresh the list nor swap the buttons.
    connect(cbExibiDocumentosImportacaoXmllgnorada, &QCheckBox::clicked, this,
            [this] { cbExibiDocumentosImportacaoXmllgnoradaClick(cbExibiDocumentosImportacaoXmllgnorada); });
}

// Rebuilds the query from the search bar and opens it again. Unusable search text is not an error:
// the list then opens without that condition, limited by company, dates and ignored mark.
void TF_Nota_Entrada_Novo::AtualizaImportacaoXml() {
    Q_ImportaXML.close();
    Q_ImportaXML.sql().setText(QString::fromUtf8(kSqlImportaXML));
    // A combo with nothing selected reports -1, which becomes 0 and so searches by document
    // number.
    const int indice = qBound(0, ComboCampo->currentIndex(), 4);
    const CampoPesquisaXml& campo = kCamposXml[indice];
    QString valor = Word_Search->text().trimmed();
    // Keys and CNPJs are often pasted with punctuation: "12.345/0001" becomes "123450001". Text
    // with no digit at all becomes empty and filters nothing.
    if (indice == 1 || indice == 3) valor.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    bool numero = true;
    if (campo.numerico && !valor.isEmpty()) (void)valor.toLongLong(&numero);   // only whether it reads as a number
    // The condition needs a column, a value and, for a numeric column, a readable number; "12a"
    // for a document number therefore shows the unfiltered list rather than raising a database
    // error.
    const bool filtra = campo.coluna && !valor.isEmpty() && numero;
    if (filtra) {
        // The typed value is always bound; only the operator from the fixed list becomes SQL text.
        const QString operador = ComboOperador->currentText();
        QString condicao;
        // The three pattern operators differ in where the wildcard goes: for "45", Contendo binds
        // "%45%", Iniciado "45%" and Finalizado "%45". With the document number field the added
        // text is " AND MDE.NNF  LIKE :WP_VALOR".
        if (operador == u"Contendo") {
            valor = u'%' + valor + u'%';
            condicao = QStringLiteral(" LIKE :WP_VALOR");
        } else if (operador == u"Iniciado") {
            valor += u'%';
            condicao = QStringLiteral(" LIKE :WP_VALOR");
        } else if (operador == u"Finalizado") {
            valor = u'%' + valor;
            condicao = QStringLiteral(" LIKE :WP_VALOR");
        } else {
            condicao = u' ' + operador + QStringLiteral(" :WP_VALOR");
        }
        SubstituiTextoSQL(Q_ImportaXML, QStringLiteral("/*FILTRO*/"), QString::fromLatin1(campo.coluna) + condicao);
        if (campo.numerico && ComboOperador->currentIndex() >= 3)
            Q_ImportaXML.paramByName(QStringLiteral("WP_VALOR")).setAsFloat(valor.toDouble());
        else
            Q_ImportaXML.paramByName(QStringLiteral("WP_VALOR")).setAsString(valor);
    }
    Q_ImportaXML.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(EmpresaSelecionada());
    // A search by access key looks through all dates, since the key already names one document.
    // With the key field chosen but left empty, the date range still applies.
    Q_ImportaXML.paramByName(QStringLiteral("ELIMINAR_FILTRO_DATA")).setAsInteger(filtra && indice == 1 ? 1 : 0);
    const QDate hoje = QDate::currentDate();
    // An invalid date falls back to today, so with both fields invalid the list covers the current
    // day only.
    Q_ImportaXML.paramByName(QStringLiteral("DATA_INICIAL")).setAsDate(DataInicialEd->date().isValid() ? DataInicialEd->date() : hoje);
    Q_ImportaXML.paramByName(QStringLiteral("DATA_FINAL")).setAsDate(DataFinalEd->date().isValid() ? DataFinalEd->date() : hoje);
    // Opening runs both hooks: the one before binds the ignored mark, the one after fills in the
    // CT-e rows.
    Q_ImportaXML.open();
    // Callers that have just written messages for the clerk set vLimpaMemo to false so that the
    // refresh keeps them.
    if (vLimpaMemo) redtResultado->clear();
}

// The query compares the mark for equality, so the check box switches between two lists: ticked
// shows only ignored documents, unticked only the others.
void TF_Nota_Entrada_Novo::Q_ImportaXMLBeforeOpen(db::DataSet&) {
    Q_ImportaXML.paramByName(QStringLiteral("IGNORAR_IMPORTACAO"))
        .setAsInteger(cbExibiDocumentosImportacaoXmllgnorada->isChecked() ? 1 : 0);
}

void TF_Nota_Entrada_Novo::Q_ImportaXMLAfterOpen(db::DataSet&) {
    if (db::Field* f = Q_ImportaXML.findField(QStringLiteral("VALORTOTAL"))) ui::setValueKind(*f, ui::ValueKind::Money);
    // A CT-e's issuer and value come from its stored XML, which the list reads once here.
    marcando_ = true;
    // The loop walks the whole result; with the controls disabled the grid does not follow the
    // cursor row by row.
    Q_ImportaXML.disableControls();
    // Runs on normal exit and on an exception alike, so the grid is never left disabled, nor
    // marcando_ left raised, which would turn off the species check for good.
    const auto fim = qScopeGuard([this] {
        Q_ImportaXML.first();
        Q_ImportaXML.enableControls();
        marcando_ = false;
    });
    for (Q_ImportaXML.first(); !Q_ImportaXML.eof(); Q_ImportaXML.next()) {
        db::Field& xml = Q_ImportaXML.fieldByName("XML_CTE");
        // XML_CTE is null for NF-e rows and for a CT-e whose XML has not been stored, and those
        // keep the values of the record.
        if (xml.isNull()) continue;
        // A damaged stored XML leaves the distribution record's own values on the row.
        const std::optional<entrada::ResumoCTe> cte = entrada::resumoDoCTe(xml.asBytes());
        if (!cte) continue;
        Q_ImportaXML.edit();
        // The tax number is replaced unconditionally, the name only when the XML has one, and the
        // total only when the record came without a value.
        Q_ImportaXML.fieldByName("CNPJ").setAsString(cte->cnpj);
        if (!cte->nome.isEmpty()) Q_ImportaXML.fieldByName("NOMEEMITENTE").setAsString(cte->nome);
        // Left empty when the total is not a number.
        if (Q_ImportaXML.fieldByName("VALORTOTAL").isNull() && cte->total)
            Q_ImportaXML.fieldByName("VALORTOTAL").setAsDecimal(*cte->total);
        Q_ImportaXML.post();
    }
}

// Refreshes the list under the new setting and then leaves exactly one of the two buttons visible:
// ignore for ordinary documents, undo for ignored ones.
void TF_Nota_Entrada_Novo::cbExibiDocumentosImportacaoXmllgnoradaClick(QObject*) {
    btnLocalizaClick(cbExibiDocumentosImportacaoXmllgnorada);
    const bool ignorados = cbExibiDocumentosImportacaoXmllgnorada->isChecked();
    btnIgnorarImportacao->setVisible(!ignorados);
    btnDesfazerIgnorarImportacao->setVisible(ignorados);
}

void TF_Nota_Entrada_Novo::MarcarTodos(int valor) { MarcaDocumentos(db::markOf(valor)); }

void TF_Nota_Entrada_Novo::InverterSelecao() { MarcaDocumentos(db::Mark::Invert); }

// A bulk tick checks no document's species (that is for the clerk's own tick).
void TF_Nota_Entrada_Novo::MarcaDocumentos(db::Mark marca) {
    // Held up for the whole pass and lowered by the guard even if a row fails; otherwise ticking
    // all rows of a mixed list would set off the NF-e/CT-e check.
    marcando_ = true;
    const auto fim = qScopeGuard([this] { marcando_ = false; });
    db::markRows(Q_ImportaXML, QStringLiteral("CHECK"), marca);
}

// Counts ticked rows whatever their status, reading each row through atRow; a closed query counts
// as 0. Manifestation uses this count, the generation of an invoice uses the one below.
int TF_Nota_Entrada_Novo::ContarSelecionadas() {
    if (!Q_ImportaXML.active()) return 0;
    int n = 0;
    for (int linha = 0; linha < Q_ImportaXML.rowCount(); ++linha)
        n += Q_ImportaXML.atRow(linha, [this] { return Q_ImportaXML.fieldByName("CHECK").asString() == u"1"; });
    return n;
}

// Also requires the status to be exactly "AUTORIZADA", so with one authorised and one cancelled
// document ticked the result is 1 and the invoice can still be generated.
int TF_Nota_Entrada_Novo::ContarSelecionadasAutorizadas() {
    if (!Q_ImportaXML.active()) return 0;
    int n = 0;
    for (int linha = 0; linha < Q_ImportaXML.rowCount(); ++linha)
        n += Q_ImportaXML.atRow(linha, [this] {
            return Q_ImportaXML.fieldByName("CHECK").asString() == u"1" &&
                   Q_ImportaXML.fieldByName("SITUACAO").asString() == u"AUTORIZADA";
        });
    return n;
}

// Called with the species of the row just ticked. As soon as another ticked row has a different
// species, the current row is unticked, not the one found, so the earlier selection stands. This
// relies on atRow leaving the current record in place.
void TF_Nota_Entrada_Novo::ValidarEspecieSelecionada(const QString& especie) {
    for (int linha = 0; linha < Q_ImportaXML.rowCount(); ++linha) {
        const bool outra = Q_ImportaXML.atRow(linha, [&] {
            return Q_ImportaXML.fieldByName("CHECK").asString() == u"1" &&
                   Q_ImportaXML.fieldByName("ESPECIE").asString() != especie;
        });
        if (!outra) continue;
        AdicionarLog(QStringLiteral("Não é permitido selecionar NF-e e CTe simultaneamente!"), Qt::red);
        // The post below would fire the afterPost hook again; the flag keeps the check from
        // calling itself.
        marcando_ = true;
        const auto fim = qScopeGuard([this] { marcando_ = false; });
        if (Q_ImportaXML.state() == db::State::Browse) Q_ImportaXML.edit();
        Q_ImportaXML.fieldByName("CHECK").setAsInteger(0);
        Q_ImportaXML.post();
        return;
    }
}

void TF_Nota_Entrada_Novo::view_ImportacaoXmlCustomDrawCell(ui::GridCell& cell) {
    cell.textColor = ui::colors::clBlack;
    cell.bold = false;
    cell.strikeOut = false;
    // Reads from the row being painted, not the current record, because the grid draws many rows
    // while the cursor stays on one.
    const auto texto = [&](const char* campo) {
        return Q_ImportaXML.atRow(cell.row, [&] { return Q_ImportaXML.fieldByName(campo).asString(); });
    };
    // A document that is not authorised is struck through and stays black; the legend is not
    // consulted for it.
    if (texto("SITUACAO").toUpper() != u"AUTORIZADA") {
        cell.strikeOut = true;
    } else {
        // Indexed by the numeric value of TLegendaImportacaoXml, so the order must follow the
        // enum: entry 0 is "no legend" and leaves the text black. A new legend value needs its
        // label here.
        const QLabel* rotulos[] = {nullptr, lbPendente, lbManifestado, lbManifestadoConfirmado, lbManifestadoDesconhecimento,
                                   lbXmlBaixado};
        const TLegendaImportacaoXml legenda = LegendaImportacaoXml(texto("MDE"), texto("XML"), texto("CADASTRADO"),
                                                                   texto("EVENTO"), texto("CIENCIAOPERACAO_CONFIRMADA"));
        if (const QLabel* l = rotulos[int(legenda)]) cell.textColor = ui::fontColor(l);
    }
    // Applied last so that white on navy overrides the legend colour; the strike-out of an
    // unauthorised document remains visible.
    if (cell.selected) {
        cell.textColor = ui::colors::clWhite;
        cell.background = ui::colors::clNavy;
    }
}

QVariant TF_Nota_Entrada_Novo::ValorImportacao(const char* campo) { return Q_ImportaXML.fieldByName(campo).value(); }

// Works on the focused row, not on the ticked ones, and only after confirmation. The refresh at
// the end takes the document out of the ordinary list.
void TF_Nota_Entrada_Novo::btnIgnorarImportacaoClick(QObject*) {
    if (!Q_ImportaXML.active() || Q_ImportaXML.isEmpty()) return;
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja realmente marcar esse documento como ") + kTermoIgnorada + u'?',
                                ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    MarcaImportacaoIgnorada(QStringLiteral("UPDATE zelta_fis.mde_consultaretorno SET ignorar_importacao = 1 "
                                           "WHERE id_mdeconsultaretorno = :id_mdeconsultaretorno "
                                           "AND NVL(ignorar_importacao, 0) = 0"),
                            ValorImportacao("ID_MDECONSULTARETORNO"));
    btnLocalizaClick(btnIgnorarImportacao);
}

void TF_Nota_Entrada_Novo::btnDesfazerIgnorarImportacaoClick(QObject*) {
    if (!Q_ImportaXML.active() || Q_ImportaXML.isEmpty()) return;
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja realmente desmarcar esse documento como ") + kTermoIgnorada + u'?',
                                ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    // The mirror of the ignore update: it asks for the mark to be 1 now, so a document someone
    // else already released is reported instead of being written again.
    MarcaImportacaoIgnorada(QStringLiteral("UPDATE zelta_fis.mde_consultaretorno SET ignorar_importacao = 0 "
                                           "WHERE id_mdeconsultaretorno = :id_mdeconsultaretorno "
                                           "AND NVL(ignorar_importacao, 0) = 1"),
                            ValorImportacao("ID_MDECONSULTARETORNO"));
    btnLocalizaClick(btnDesfazerIgnorarImportacao);
}

// Serves two tabs. On the invoices tab it takes the key, species and company from the invoice and
// shows B_Grava; on this tab it takes the focused document's key and hides that button.
void TF_Nota_Entrada_Novo::cxEditRepository1ButtonItem1PropertiesButtonClick(QObject*) {
    auto historico = std::make_unique<TF_HistoricoManifesto>(this);
    if (pgPrincipal->activePage() == tbsNotasEntrada) {
        if (!Q_Nota_Entrada.active() || Q_Nota_Entrada.isEmpty()) return;
        historico->B_Grava->setVisible(true);
        historico->Q_Historico.paramByName(QStringLiteral("chave"))
            .setAsString(Q_Nota_Entrada.fieldByName("CHAVE_ACESSO_NFE").asString());
        historico->sEspecie = Q_Nota_Entrada.fieldByName("ESPECIE").asString();
        historico->empresa = QString::number(qint64(EmpresaSelecionada()));
    } else {
        if (!Q_ImportaXML.active() || Q_ImportaXML.isEmpty()) return;
        historico->B_Grava->setVisible(false);
        historico->Q_Historico.paramByName(QStringLiteral("chave")).setAsString(ValorImportacao("CHAVE").toString());
    }
    // Opened only now, because both branches above have to bind the key first.
    historico->Q_Historico.open();
    historico->showModal();
}

void TF_Nota_Entrada_Novo::btnExportaExcelClick(QObject*) {
    if (Q_ImportaXML.active() && !Q_ImportaXML.isEmpty()) ExportaGridExcel(view_ImportacaoXml);
}

void TF_Nota_Entrada_Novo::btnExportarXMLClick(QObject*) {
    auto janela = std::make_unique<TF_Nota_Entrada_ExportarXml>(this);
    // The period starts as today by the server's clock, so a wrong date on the workstation does
    // not matter.
    const QDate hoje = DataHoraServidor().date();
    janela->DataInicialEd->setDate(hoje);
    janela->DataFinalEd->setDate(hoje);
    janela->AtualizaDados();
    // The window's legend takes its colours from this form's status check boxes, so both show the
    // same colour for the same status.
    const std::pair<QLabel*, QCheckBox*> legendas[] = {
        {janela->lbLegendaAbertas, CkbAbertas},       {janela->lbLegendaAdvertencias, CkbAdvertencia},
        {janela->lbLegendaDivergentes, CkbDivergentes}, {janela->lbLegendaCanceladas, CkbCanceladas},
        {janela->lbLegendaDenegadas, CkbDenegadas},   {janela->lbLegendaFechadas, CkbFechadas},
    };
    for (const auto& [rotulo, caixa] : legendas) ui::setFontColor(rotulo, ui::fontColor(caixa));
    if (db::Field* f = janela->Q_Nota_Entrada.findField(QStringLiteral("VALOR_TOTAL")))
        ui::setValueKind(*f, ui::ValueKind::Money);
    janela->showModal();
}

// Moves the current record to the key and returns whether it was found; a closed query gives
// false. The forced download uses it to return to its row after a refresh.
bool TF_Nota_Entrada_Novo::LocalizaChave(const QString& chave) {
    return Q_ImportaXML.active() && Q_ImportaXML.locate(QStringLiteral("CHAVE"), chave);
}

} // namespace zelta
