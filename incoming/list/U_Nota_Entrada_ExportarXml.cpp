/*
 * Lists the incoming notes that have a stored supplier XML and writes the ticked ones to disk.
 * AtualizaDados rereads the companies and picks one, then AbreNotas binds company and dates and
 * opens the notes; the tick buttons change CHECK in memory, and B_GravaClick walks the rows and
 * asks CaminhoExportacaoXml for the path of each ticked one. Base folder and CNPJ come from the
 * current row of Q_Empresa, so that row has to follow the combo. The constructor opens neither
 * query itself, so AtualizaDados must run before there is anything to export.
 */
#include "incoming/list/U_Nota_Entrada_ExportarXml.h"
#include "platform/db/MarkRows.h"

#include "frame/FiltroEmpresaPeriodo.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "incoming/list/U_Nota_Entrada_Novo.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Exception.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QRegularExpression>
#include <QScopeGuard>

namespace zelta {

namespace {

// The last branch adds a row with code 0 for all companies, without base folder or CGC. The left
// join keeps companies that have no row in PARAMETRO_LIVROS; their CAMINHO_BASE is null.
const char* const kSqlEmpresas = R"(SELECT /*PRG #1753*/
       E.CODIGO_EMPRESA,
       '(' || TO_CHAR(E.CODIGO_EMPRESA, '09') || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL,
       PL.CAMINHO_BASE,
       E.CGC
  FROM ZELTA_FIS.EMPRESA E
  LEFT JOIN ZELTA_FIS.PARAMETRO_LIVROS PL ON PL.CODIGO_EMPRESA = E.CODIGO_EMPRESA
 WHERE ZELTA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1
UNION ALL
SELECT 0, '<Todas>', NULL, NULL FROM DUAL
 ORDER BY 2)";

// The inner join to MDE_XMLNFE is what limits the list to notes with a stored XML row, and MAX
// takes the newest row when a key has several. The newest manifest event is picked the same way,
// but with a left join, so notes without events stay. DECODE matches null with null: a note whose
// supplier has no CGC shows the customer's code and name. Company 0 lifts the company filter,
// while the permitted-companies condition still applies. CHECK is quoted because it is a reserved
// word in Oracle.
const char* const kSqlNotas = R"(SELECT /*PRG #1753*/ 0 "CHECK",
       N.*,
       N.NUMERO_NOTA NOTA_ENTRADA,
       NVL(MD.CODIGO, MDC.CODIGO) CODIGO_MODELO_DOCUMENTO,
       NVL(MD.DESCRICAO, MDC.DESCRICAO) DESCRICAO_MODELO_DOCUMENTO,
       SUBSTR(CASE WHEN NFE.EMISSAO_PROPRIA = 1 THEN ZELTA_NFE.DESCRICAO_SITUACAO(NFE.SITUACAO, 'NF')
                   ELSE ZELTA_NFE.DESCRICAO_SITUACAO(N.SITUACAO, 'NE') END, 1, 255) DESC_SITUACAO,
       CASE WHEN NFE.EMISSAO_PROPRIA = 1 THEN ZELTA_NFE.DESCRICAO_FORMA_EMISSAO(NVL(NFE.FORMA_EMISSAO, 1)) END DESC_FORMA_EMISSAO,
       SUBSTR(T.DESCRICAO, 1, 40) NOME_CATEGORIA,
       DECODE(F.CGC, NULL, N.CODIGO_CLIENTE, N.CODIGO_FORNECEDOR) CODIGO_CLIENTE_FORNECEDOR,
       DECODE(F.CGC, NULL, C.RAZAO_SOCIAL, F.RAZAO_SOCIAL) NOME_CLIENTE_FORNECEDOR,
       F.CGC CGC_FORNECEDOR,
       CASE WHEN NFE.ID_NOTA_FISCAL IS NOT NULL
            THEN NFE.USUARIO_CRIACAO || ' ' || TO_CHAR(NFE.DATA_CRIACAO, 'DD/MM/YYYY hh24:mi') END CRIACAO,
       DECODE(N.IMPORTADA, 1, 'Sim', 'Não') IMPORTADA_D,
       CASE WHEN HM.EVENTO IN ('CO', '1') THEN 'Sim/Confirmado' WHEN HM.EVENTO IS NOT NULL THEN 'Sim' END MDE,
       DECODE(HM.EVENTO, '1', 'Confirmação da Operação', 'CO', 'Confirmação da Operação',
                         '2', 'Ciência da Operação', 'CC', 'Ciência da Operação',
                         '3', 'Desconhecimento', 'DO', 'Desconhecimento',
                         '4', 'Operação não Realizada', 'OR', 'Operação não Realizada',
                         'X', 'Desacordo') ULTIMO_EVENTO,
       TP.VALOR VALOR_TITULO,
       XML.ARQUIVO_XML DOWNLOAD,
       XML.CHAVE
  FROM ZELTA_MAT.NOTA_ENTRADA N
  JOIN ZELTA_MAT.CATEGORIA_NOTA_ENTRADA T ON T.CODIGO_CATEGORIA = N.SEQUENCIAL_CATEGORIA_ENTRADA
  JOIN ZELTA_FIS.MDE_XMLNFE XML
    ON XML.ID_MDE_XMLNFE = (SELECT MAX(X2.ID_MDE_XMLNFE) FROM ZELTA_FIS.MDE_XMLNFE X2 WHERE X2.CHAVE = N.CHAVE_ACESSO_NFE)
  LEFT JOIN ZELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR
  LEFT JOIN ZELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE
  LEFT JOIN ZELTA_NFE.NOTA_FISCAL NFE ON NFE.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL
  LEFT JOIN ZELTA_FIS.MODELO_DOCUMENTO_EFD MD ON MD.ID_MODELO_DOCUMENTO_EFD = N.ID_MODELO_DOCUMENTO_EFD
  LEFT JOIN ZELTA_FIS.MODELO_DOCUMENTO_EFD MDC ON MDC.ID_MODELO_DOCUMENTO_EFD = T.ID_MODELO_DOCUMENTO_EFD
  LEFT JOIN ZELTA_FIN.TITULO_PAGAR TP ON TP.SEQUENCIAL_TITULO_PAGAR = N.SEQUENCIAL_TITULO_PAGAR
  LEFT JOIN ZELTA_NFE.HISTORICO_MANIFESTO HM
         ON HM.ID_HISTORICO_MANIFESTO = (SELECT MAX(H2.ID_HISTORICO_MANIFESTO) FROM ZELTA_NFE.HISTORICO_MANIFESTO H2
                                          WHERE H2.CHAVE_ACESSO = N.CHAVE_ACESSO_NFE)
 WHERE (:CODIGO_EMPRESA = 0 OR N.CODIGO_EMPRESA = :CODIGO_EMPRESA)
   AND N.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM ZELTA.EMPRESAS_PERMITIDAS EP)
   AND N.ORIGEM IN ('M', 'D', 'R', 'A')
   AND NOT EXISTS (SELECT 1 FROM ZELTA_VEN.DEVOLUCAO_CLIENTE DC
                    WHERE DC.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)
   AND N.DATA_ENTRADA BETWEEN :DATA_INICIAL AND :DATA_FINAL
 ORDER BY N.DATA_ENTRADA, N.NUMERO_NOTA)";

const ui::ColumnSpec kColunas[] = {
    {nullptr, "CHECK", "", 24},
    {nullptr, "CODIGO_EMPRESA", "Emp.", 40, true},
    {nullptr, "CODIGO_MODELO_DOCUMENTO", "Mod.", 40, true},
    {nullptr, "ESPECIE", "Esp.", 45, true},
    {nullptr, "SERIE", "Série", 40, true},
    {nullptr, "NOTA_ENTRADA", "Documento", 75, true},
    {nullptr, "DESC_SITUACAO", "Situação", 100, true},
    {nullptr, "DESC_FORMA_EMISSAO", "Modo", 70, true},
    {nullptr, "NOME_CATEGORIA", "Categoria", 150, true},
    {nullptr, "CODIGO_CLIENTE_FORNECEDOR", "Remetente", 65, true},
    {nullptr, "NOME_CLIENTE_FORNECEDOR", "Razão Social", 200, true},
    {nullptr, "DATA_EMISSAO", "Emissão", 80, true},
    {nullptr, "DATA_ENTRADA", "Entrada", 80, true},
    {nullptr, "VALOR_TOTAL", "Valor Total", 90, true},
    {nullptr, "CHAVE_ACESSO_NFE", "Chave de Acesso", 320, true},
    {nullptr, "CRIACAO", "Criação", 140, true},
    {nullptr, "IMPORTADA_D", "Importada", 65, true},
    {nullptr, "ULTIMO_EVENTO", "MDe", 150, true},
};

void informa(const QString& texto) {
    ui::Dialogs::messageBox(texto, QStringLiteral("Informação"), ui::MB_ICONINFORMATION | ui::MB_OK);
}

} // namespace

namespace {

// Why a note gives no file, in the clerk's words; empty when it does.
QString MotivoNaoExporta(const QString& cnpj, const QDate& entrada, const QString& chave) {
    // The tests run in a fixed order and the first failure wins, so a note with a bad CNPJ and a
    // bad key reports the CNPJ. They mirror the tests in CaminhoExportacaoXml, apart from the
    // base, which B_GravaClick checks beforehand. Change both together, or a note could pass here
    // and still get an empty path.
    static const QRegularExpression chave44(QStringLiteral("^[0-9]{44}$"));
    static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
    // The "+" asks for at least one digit, so an empty CNPJ is refused here too.
    if (!digitos.match(cnpj).hasMatch())
        return QStringLiteral("o CNPJ da empresa não está cadastrado ou não é numérico");
    if (!chave44.match(chave).hasMatch())
        return QStringLiteral("a chave de acesso \"") + chave + QStringLiteral("\" não tem 44 dígitos");
    if (!entrada.isValid()) return QStringLiteral("a nota não tem data de entrada");
    return QString();
}

} // namespace

// Base "C:\xml\", CNPJ "123" and an entry date of 5 March 2024 give "C:/xml/123/2024-03/NF" plus
// the key and ".xml". The month folder follows the entry date, not the issue date.
QString CaminhoExportacaoXml(const QString& base, const QString& cnpj, const QDate& entrada, const QString& chave) {
    static const QRegularExpression chave44(QStringLiteral("^[0-9]{44}$"));
    static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
    // Key and CNPJ become parts of the path. Being digits, they can hold no separator and no "..",
    // so they cannot lead out of the base folder.
    if (base.trimmed().isEmpty() || !chave44.match(chave).hasMatch() || !digitos.match(cnpj).hasMatch() || !entrada.isValid())
        return {};
    // The base is written by the fiscal staff in the local convention ("\" or "/").
    const QString pasta = QDir::fromNativeSeparators(QString(base.trimmed()).replace(u'\\', u'/'));
    // filePath joins with a single separator whether or not the base ends in one, and cleanPath
    // then removes doubled separators and resolves "." and ".." inside the base.
    return QDir::cleanPath(QDir(pasta).filePath(cnpj + u'/' + entrada.toString(QStringLiteral("yyyy-MM")) +
                                                QStringLiteral("/NF") + chave + QStringLiteral(".xml")));
}

TF_Nota_Entrada_ExportarXml::TF_Nota_Entrada_ExportarXml(QWidget* owner)
    : TF_DetailGrid5(owner), Q_Empresa(DataBaseName(), QStringLiteral("Q_Empresa")),
      DS_Empresa(QStringLiteral("DS_Empresa"), &Q_Empresa), Q_Nota_Entrada(DataBaseName(), QStringLiteral("Q_Nota_Entrada")),
      DS_Nota_Entrada(QStringLiteral("DS_Nota_Entrada"), &Q_Nota_Entrada) {
    setObjectName(QStringLiteral("F_Nota_Entrada_ExportarXml"));
    setCaption(QStringLiteral("Exportar XML"));
    Q_Empresa.sql().setText(QString::fromUtf8(kSqlEmpresas));
    // The label follows the company row. The handler uses lbCaminho, which is created further
    // down, so Q_Empresa must not be opened or moved before that point.
    Q_Empresa.afterScroll = [this](db::DataSet&) {
        lbCaminho->setText(Q_Empresa.fieldByName("CAMINHO_BASE").asString());
    };
    Q_Nota_Entrada.sql().setText(QString::fromUtf8(kSqlNotas));
    // The ticks live in memory only; nothing here is ever written back.
    Q_Nota_Entrada.setCachedUpdates(true);

    B_Grava->setCaption(QStringLiteral("&Exportar"));
    B_Novo->setVisible(false);
    ui::setTag(B_Grava, 2);
    ui::setTag(B_Novo, 2);
    ui::setTag(B_Sair, 1);
    b_SelecionarTodos = AdicionaBotao(QStringLiteral("b_SelecionarTodos"), QStringLiteral("Selecionar Todos"));
    b_DesmarcarTodos = AdicionaBotao(QStringLiteral("b_DesmarcarTodos"), QStringLiteral("Desmarcar Todos"));
    b_InverterSelecao = AdicionaBotao(QStringLiteral("b_InverterSelecao"), QStringLiteral("Inverter Seleção"));
    connect(b_SelecionarTodos, &QToolButton::clicked, this, [this] { MarcarTodasNotas(1); });
    connect(b_DesmarcarTodos, &QToolButton::clicked, this, [this] { MarcarTodasNotas(0); });
    connect(b_InverterSelecao, &QToolButton::clicked, this, [this] { InverterSelecaoNotas(); });

    auto* topo = new QWidget(this);
    auto* grade = new QGridLayout(topo);
    Combo_Empresa = ComboEmpresas(QStringLiteral("Combo_Empresa"), DS_Empresa, topo, 300);
    // The combo's choice has to reach Q_Empresa as well as the notes: B_GravaClick reads base
    // folder and CNPJ from the current company row. Without the locate, the notes of one company
    // would be written under the folder of another.
    Combo_Empresa->onCloseUp = [this](QObject*) {
        Q_Empresa.locate(QStringLiteral("CODIGO_EMPRESA"), Combo_Empresa->keyValue());
        AbreNotas(Combo_Empresa->keyValue());
    };
    const DatasPeriodo periodo = CriaDatasPeriodo(QStringLiteral("DataInicialEd"), QStringLiteral("DataFinalEd"), topo);
    DataInicialEd = periodo.inicial;
    DataFinalEd = periodo.final;
    lbCaminho = new QLabel(topo);
    lbCaminho->setObjectName(QStringLiteral("lbCaminho"));
    PoeEmpresaPeriodo(*grade, Combo_Empresa, new QLabel(QStringLiteral("Período Entrada"), topo), periodo);
    grade->addWidget(new QLabel(QStringLiteral("Caminho Base"), topo), 0, 3);
    grade->addWidget(lbCaminho, 1, 3);
    grade->setColumnStretch(3, 1);
    ClientLayout()->addWidget(topo);
    for (ui::DateEdit* d : {DataInicialEd, DataFinalEd})
        connect(d, &QLineEdit::editingFinished, this, [this] { AtualizaDados(); });

    view_NotasEntrada = new ui::DataGrid(QStringLiteral("view_NotasEntrada"), this);
    view_NotasEntrada->setStyles(EstiloGrade());
    view_NotasEntrada->setDataSource(&DS_Nota_Entrada);
    view_NotasEntrada->addColumns(kColunas, QStringLiteral("view_NotasEntrada"));
    view_NotasEntrada->columnByField(QStringLiteral("CHECK"))->setCheckBox(QStringLiteral("1"), QStringLiteral("0"));
    view_NotasEntrada->onDrawCell = [this](ui::GridCell& cell) { view_NotasEntradaCustomDrawCell(cell); };
    ClientLayout()->addWidget(view_NotasEntrada, 1);

    auto* legenda = new QHBoxLayout;
    // The pointer is taken by reference, so one lambda can both create a label and store it in its
    // member. The labels are more than a legend: view_NotasEntradaCustomDrawCell takes the row
    // colours from their fonts.
    auto rotulo = [&](QLabel*& l, const char* nome, const QString& texto) {
        l = new QLabel(texto, this);
        l->setObjectName(QString::fromLatin1(nome));
        legenda->addWidget(l);
    };
    rotulo(lbLegendaAbertas, "lbLegendaAbertas", QStringLiteral("Abertas"));
    rotulo(lbLegendaAdvertencias, "lbLegendaAdvertencias", QStringLiteral("Advertências"));
    rotulo(lbLegendaDivergentes, "lbLegendaDivergentes", QStringLiteral("Divergentes"));
    rotulo(lbLegendaCanceladas, "lbLegendaCanceladas", QStringLiteral("Canceladas"));
    rotulo(lbLegendaDenegadas, "lbLegendaDenegadas", QStringLiteral("Denegadas"));
    rotulo(lbLegendaFechadas, "lbLegendaFechadas", QStringLiteral("Fechadas"));
    legenda->addStretch(1);
    ClientLayout()->addLayout(legenda);
    // Comes after the last AdicionaBotao and setTag, so that every button and its tag are in
    // place.
    ToolBar1->arrangeByTag();
    resize(1100, 600);
    fireCreate();
}

// The order matters: the companies are reread, the combo reloads its list from them, and then one
// company is chosen and its notes opened.
void TF_Nota_Entrada_ExportarXml::AtualizaDados() {
    Q_Empresa.close();
    Q_Empresa.open();
    Combo_Empresa->reloadList();
    // F_Nota_Entrada_Novo is a QPointer and turns null when the list window is gone; company 0,
    // the all-companies row, is then used. A code that is not among the permitted companies makes
    // locate fail, and the first row is taken instead.
    QVariant empresa = 0;
    if (F_Nota_Entrada_Novo) empresa = F_Nota_Entrada_Novo->EmpresaSelecionada();
    if (!Q_Empresa.locate(QStringLiteral("CODIGO_EMPRESA"), empresa)) Q_Empresa.first();
    Combo_Empresa->setKeyValue(Q_Empresa.fieldByName("CODIGO_EMPRESA").value());
    lbCaminho->setText(Q_Empresa.fieldByName("CAMINHO_BASE").asString());
    AbreNotas(Q_Empresa.fieldByName("CODIGO_EMPRESA").value());
}

// Closes the notes, binds the new values and reopens them. CHECK comes back as 0 for each row, so
// earlier ticks are lost. Company 0 lists all permitted companies.
void TF_Nota_Entrada_ExportarXml::AbreNotas(const QVariant& empresa) {
    Q_Nota_Entrada.close();
    Q_Nota_Entrada.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(empresa.toDouble());
    const QDate hoje = DataHoraServidor().date();
    // Each date falls back to today by itself. With 1 March as start and an empty end on 20 March,
    // the list covers 1 to 20 March.
    const QDate inicio = DataInicialEd->date().isValid() ? DataInicialEd->date() : hoje;
    const QDate fim = DataFinalEd->date().isValid() ? DataFinalEd->date() : hoje;
    Q_Nota_Entrada.paramByName(QStringLiteral("DATA_INICIAL")).setAsDate(inicio);
    Q_Nota_Entrada.paramByName(QStringLiteral("DATA_FINAL")).setAsDate(fim);
    Q_Nota_Entrada.open();
}

void TF_Nota_Entrada_ExportarXml::MarcarTodasNotas(int valor) {
    db::markRows(Q_Nota_Entrada, QStringLiteral("CHECK"), db::markOf(valor));
}

void TF_Nota_Entrada_ExportarXml::InverterSelecaoNotas() {
    db::markRows(Q_Nota_Entrada, QStringLiteral("CHECK"), db::Mark::Invert);
}

// Each comparison yields a bool that is added as 1 or 0, so ticks of 1, 0 and 1 count as 2. A
// closed query counts as 0, which makes B_GravaClick stop at its first message.
int TF_Nota_Entrada_ExportarXml::QuantidadeNotasSelecionadas() {
    if (!Q_Nota_Entrada.active()) return 0;
    int n = 0;
    for (int linha = 0; linha < Q_Nota_Entrada.rowCount(); ++linha)
        n += Q_Nota_Entrada.atRow(linha, [this] { return Q_Nota_Entrada.fieldByName("CHECK").asString() == u"1"; });
    return n;
}

// Three gates come before the disk is touched: at least one tick, a base folder, and the clerk's
// yes. After them a single pass writes the files, collects the reasons for skipped notes and
// clears the ticks.
void TF_Nota_Entrada_ExportarXml::B_GravaClick(QObject*) {
    if (QuantidadeNotasSelecionadas() == 0) {
        informa(QStringLiteral("Não há notas fiscais selecionadas."));
        return;
    }
    // The all-companies row has no base folder, so an export with that choice ends here. This is
    // needed because base and CNPJ are read once and then used for every row of the pass.
    const QString base = Q_Empresa.fieldByName("CAMINHO_BASE").asString();
    if (base.trimmed().isEmpty()) {
        informa(QStringLiteral("É necessário configurar o Caminho Base na aba \"Importação XML\" dos Parâmetros Fiscais."));
        return;
    }
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja exportar o arquivo XML das Notas selecionadas?"), ui::mtConfirmation,
                                ui::mbYesNo) != ui::mrYes)
        return;
    // Drops the punctuation: "12.345/0001-9" becomes "1234500019". A company without CGC gives an
    // empty text, and each ticked note is then refused with the CNPJ reason.
    const QString cnpj = Q_Empresa.fieldByName("CGC").asString().remove(QRegularExpression(QStringLiteral("[^0-9]")));
    const int linha = Q_Nota_Entrada.recNo();
    Q_Nota_Entrada.disableControls();
    // Puts the clerk back on the starting row and enables the controls again, also when creating a
    // folder or writing a file throws. It runs on leaving the method, so the closing messages
    // appear before the controls come back.
    const auto fim = qScopeGuard([&] {
        Q_Nota_Entrada.setRecNo(linha);
        Q_Nota_Entrada.enableControls();
    });
    int exportados = 0;
    QStringList ignoradas;
    // The tick of a row is cleared only after its file is dealt with. If an exception ends the
    // pass, the failed row and those after it keep their ticks, and a second run takes up from
    // there.
    for (Q_Nota_Entrada.first(); !Q_Nota_Entrada.eof(); Q_Nota_Entrada.next()) {
        if (Q_Nota_Entrada.fieldByName("CHECK").asString() == u"1") {
            const QDate entrada = Q_Nota_Entrada.fieldByName("DATA_ENTRADA").asDateTime().date();
            const QString chave = Q_Nota_Entrada.fieldByName("CHAVE").asString();
            const QByteArray xml = Q_Nota_Entrada.fieldByName("DOWNLOAD").asBytes();
            // The path may be empty here. It is used only when no reason was found, and the checks
            // below rule the empty case out.
            const QString arquivo = CaminhoExportacaoXml(base, cnpj, entrada, chave);
            // A note that cannot become a file is listed with its reason; an existing file is the clerk's and stays.
            QString motivo = MotivoNaoExporta(cnpj, entrada, chave);
            // Tested only when nothing else was wrong, so a note carries one reason. Content made
            // up of blanks counts as none; otherwise the bytes are written as stored, not trimmed.
            if (motivo.isEmpty() && xml.trimmed().isEmpty())
                motivo = QStringLiteral("o XML da nota não está armazenado");
            if (!motivo.isEmpty()) {
                ignoradas << QStringLiteral("Nota ") +
                                 Q_Nota_Entrada.fieldByName("NOTA_ENTRADA").asString() +
                                 QStringLiteral(": ") + motivo;
            } else {
                // A file that is already there counts as exported. With three notes ticked, one of
                // them already on disk and one without XML, the counter ends at 2 and one note is
                // listed as skipped.
                if (!QFileInfo::exists(arquivo)) {
                    // mkpath creates all missing levels, the CNPJ folder and the month folder
                    // together, and also succeeds when they exist.
                    if (!QDir().mkpath(QFileInfo(arquivo).path()))
                        throw Exception(QStringLiteral("Não foi possível criar a pasta ") +
                                        QDir::toNativeSeparators(QFileInfo(arquivo).path()));
                    core::writeFileWhole(arquivo, xml);
                }
                ++exportados;
            }
        }
        // Exported, skipped and unticked rows all pass through here and end with CHECK 0.
        Q_Nota_Entrada.edit();
        Q_Nota_Entrada.fieldByName("CHECK").setAsInteger(0);
        Q_Nota_Entrada.post();
    }
    // The plain success message is kept for a pass without skipped notes; otherwise the count and
    // the reasons are shown together.
    if (ignoradas.isEmpty()) {
        informa(QStringLiteral("Arquivos exportados com sucesso no caminho \"") + base + QStringLiteral("\"!"));
        return;
    }
    ui::Dialogs::messageDlg(QString::number(exportados) + QStringLiteral(" arquivo(s) exportado(s) no caminho \"") +
                                base + QStringLiteral("\".\n\nNotas não exportadas:\n") + ignoradas.join(u'\n'),
                            ui::mtWarning, ui::mbOK);
}

// A selected cell returns early in white on navy, so the situation colour does not reach it.
void TF_Nota_Entrada_ExportarXml::view_NotasEntradaCustomDrawCell(ui::GridCell& cell) {
    cell.textColor = ui::colors::clBlack;
    cell.bold = false;
    if (cell.selected) {
        cell.textColor = ui::colors::clWhite;
        cell.background = ui::colors::clNavy;
        return;
    }
    // The situation is read for the row being painted, which need not be the current one; reading
    // the current row would give every line the same colour.
    const QString situacao =
        Q_Nota_Entrada.atRow(cell.row, [this] { return Q_Nota_Entrada.fieldByName("SITUACAO").asString(); });
    // A situation letter without a pair in this table leaves the text black.
    const std::pair<const char*, QLabel*> cores[] = {{"D", lbLegendaDivergentes}, {"A", lbLegendaAbertas},
                                                     {"F", lbLegendaFechadas},    {"V", lbLegendaAdvertencias},
                                                     {"C", lbLegendaCanceladas},  {"R", lbLegendaDenegadas}};
    for (const auto& [letra, rotulo] : cores)
        if (situacao == QLatin1String(letra)) cell.textColor = ui::fontColor(rotulo);
}

} // namespace zelta
