// The order browser's grid: the orders in bands with each order's items under
// it, the situation colours, the footer, the selection column used for
// printing and the buttons that follow the focused order.
#include "orders/U_DigitacaoPedido.h"
#include "platform/db/MarkRows.h"
#include "orders/U_DigitacaoPedido_p.h"

#include "frame/LibraryFrame.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Decimal.h"
#include "platform/core/NumberFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/NumberText.h"

#include <QScopeGuard>

namespace zelta {

namespace {

using namespace pedidos;

enum Banda { Fixa, Pedido, Comercial, Cliente, Faturamento, Criacao, Alteracao, Cancelamento, Selecao };

const char* const kBandas[] = {"",        "Pedido",    "Condições Comerciais", "Cliente", "Faturamento",
                               "Criação", "Alteração", "Cancelamento",         ""};

// The order level, each column under its band; the clerk only ticks the orders to print.
// The counted columns keep a footer cell the window writes itself (TextoRodape).
// clang-format off
const ui::ColumnSpec kColunas[] = {
    {.name = "view_PedidoCODIGO_EMPRESA", .field = "CODIGO_EMPRESA", .caption = "Emp.", .width = 90, .readOnly = true, .band = Fixa, .count = ""},
    {.name = "view_PedidoNUMERO_PEDIDO", .field = "NUMERO_PEDIDO", .caption = "Nº Pedido", .width = 80, .readOnly = true, .band = Fixa, .count = ""},
    {.name = "view_PedidoSITUACAO_PED", .field = "SITUACAO_PED", .caption = "Situação", .width = 90, .readOnly = true, .band = Fixa},
    {.name = "view_PedidoSEQUENCIAL_CATEGORIA_PEDIDO", .field = "SEQUENCIAL_CATEGORIA_PEDIDO", .caption = "Categoria", .width = 65, .readOnly = true, .band = Pedido},
    {.name = "view_PedidoSEQUENCIAL_ROMANEIO", .field = "SEQUENCIAL_ROMANEIO", .caption = "Romaneio", .width = 65, .readOnly = true, .band = Pedido},
    {.name = "view_PedidoDATA_ENTREGA", .field = "DATA_ENTREGA", .caption = "Data Entrega", .width = 80, .readOnly = true, .band = Pedido},
    {.name = "view_PedidoCODIGO_CLIENTE", .field = "CODIGO_CLIENTE", .caption = "Cliente", .width = 60, .readOnly = true, .band = Pedido},
    {.name = "view_PedidoNOME_CLIENTE", .field = "NOME_CLIENTE", .caption = "Nome", .width = 220, .readOnly = true, .band = Pedido},
    {.name = "view_PedidoPESO", .field = "PESO", .caption = "Peso Total", .width = 85, .readOnly = true, .band = Pedido, .count = "", .valueKind = ui::ValueKind::Weight},
    {.name = "view_PedidoTOTAL_DESCONTOS", .field = "TOTAL_DESCONTOS", .caption = "Desconto", .width = 75, .readOnly = true, .band = Pedido, .count = "", .valueKind = ui::ValueKind::Money},
    {.name = "view_PedidoVALOR_TOTAL_GRID", .field = "VALOR_TOTAL_GRID", .caption = "Valor Total", .width = 90, .readOnly = true, .band = Pedido, .count = "", .valueKind = ui::ValueKind::Money},
    {.name = "view_PedidoCODIGO_REPRESENTANTE", .field = "CODIGO_REPRESENTANTE", .caption = "Agente Vendas", .width = 70, .readOnly = true, .band = Comercial},
    {.name = "view_PedidoNOME_FANTASIA_REPRESENTANTE", .field = "NOME_FANTASIA_REPRESENTANTE", .caption = "Nome", .width = 130, .readOnly = true, .band = Comercial},
    {.name = "view_PedidoDESCRICAO_TABELA_PRECO", .field = "DESCRICAO_TABELA_PRECO", .caption = "Tabela de Preço", .width = 130, .readOnly = true, .band = Comercial},
    {.name = "view_PedidoDESCRICAO_CONDICAO_PAGAMENTO", .field = "DESCRICAO_CONDICAO_PAGAMENTO", .caption = "Condição Pagamento", .width = 130, .readOnly = true, .band = Comercial},
    {.name = "view_PedidoDESCRICAO_ESPECIE_COBRANCA", .field = "DESCRICAO_ESPECIE_COBRANCA", .caption = "Espécie Cobrança", .width = 120, .readOnly = true, .band = Comercial},
    {.name = "view_PedidoTIPO_PESSOA", .field = "TIPO_PESSOA", .caption = "Tipo Pessoa", .width = 70, .readOnly = true, .band = Cliente},
    {.name = "view_PedidoCGC_CLIENTE", .field = "CGC_CLIENTE", .caption = "CNPJ/CPF", .width = 120, .readOnly = true, .band = Cliente},
    {.name = "view_PedidoCLIENTE_CEP", .field = "CLIENTE_CEP", .caption = "CEP", .width = 75, .readOnly = true, .band = Cliente},
    {.name = "view_PedidoCLIENTE_CIDADE", .field = "CLIENTE_CIDADE", .caption = "Cidade", .width = 120, .readOnly = true, .band = Cliente},
    {.name = "view_PedidoCLIENTE_UF", .field = "CLIENTE_UF", .caption = "UF", .width = 35, .readOnly = true, .band = Cliente},
    {.name = "view_PedidoREGIAO_VENDA", .field = "REGIAO_VENDA", .caption = "Região de Venda", .width = 120, .readOnly = true, .band = Cliente},
    {.name = "view_PedidoMODELO_NF", .field = "MODELO_NF", .caption = "Modelo", .width = 50, .readOnly = true, .band = Faturamento},
    {.name = "view_PedidoESPECIE", .field = "ESPECIE", .caption = "Espécie", .width = 50, .readOnly = true, .band = Faturamento},
    {.name = "view_PedidoNR_NF", .field = "NR_NF", .caption = "Nota Fiscal", .width = 70, .readOnly = true, .band = Faturamento},
    {.name = "view_PedidoSERIE", .field = "SERIE", .caption = "Série", .width = 40, .readOnly = true, .band = Faturamento},
    {.name = "view_PedidoDATA_FATURAMENTO", .field = "DATA_FATURAMENTO", .caption = "Data", .width = 80, .readOnly = true, .band = Faturamento},
    {.name = "view_PedidoSITUACAO_NF", .field = "SITUACAO_NF", .caption = "Situação", .width = 80, .readOnly = true, .band = Faturamento},
    {.name = "view_PedidoUSUARIO_CRIACAO", .field = "USUARIO_CRIACAO", .caption = "Usuário", .width = 80, .readOnly = true, .band = Criacao},
    {.name = "view_PedidoDATA_CRIACAO_TRATADA", .field = "DATA_CRIACAO_TRATADA", .caption = "Data", .width = 125, .readOnly = true, .band = Criacao},
    {.name = "view_PedidoUSUARIO_ALTERACAO", .field = "USUARIO_ALTERACAO", .caption = "Usuário", .width = 80, .readOnly = true, .band = Alteracao},
    {.name = "view_PedidoDATA_ALTERACAO", .field = "DATA_ALTERACAO", .caption = "Data", .width = 125, .readOnly = true, .band = Alteracao},
    {.name = "view_PedidoUSUARIO_CANCELAMENTO", .field = "USUARIO_CANCELAMENTO", .caption = "Usuário", .width = 80, .readOnly = true, .band = Cancelamento},
    {.name = "view_PedidoDATA_CANCELAMENTO", .field = "DATA_CANCELAMENTO", .caption = "Data", .width = 80, .readOnly = true, .band = Cancelamento},
    {.name = "view_PedidoSELECIONA", .field = "SELECIONA", .caption = "Imprime", .width = 55, .band = Selecao, .checked = "1", .unchecked = "0"},
};
// clang-format on

// The item level: caption, field, mask and whether the sums line adds it up.
const ui::GridDetailColumn kColunasItem[] = {
    {QStringLiteral("Produto"), QStringLiteral("CODIGO_PRODUTO"), QString(), false, 70},
    {QStringLiteral("Descrição"), QStringLiteral("NOME"), QString(), false, 260},
    {QStringLiteral("Quantidade"), QStringLiteral("QUANTIDADE"), ui::valueMask(ui::ValueKind::Quantity), true, 85},
    {QStringLiteral("Peso"), QStringLiteral("PESO_LIQUIDO"), ui::valueMask(ui::ValueKind::Weight), true, 85},
    {QStringLiteral("Und."), QStringLiteral("TIPO_UNIDADE"), QString(), false, 45},
    {QStringLiteral("Unitário"), QStringLiteral("VALOR_UNITARIO"), ui::valueMask(ui::ValueKind::Money), false, 80},
    {QStringLiteral("Total"), QStringLiteral("VALOR_TOTAL"), ui::valueMask(ui::ValueKind::Money), true, 90},
    {QStringLiteral("Qtde Original"), QStringLiteral("QUANTIDADE_ORIGINAL"), ui::valueMask(ui::ValueKind::Quantity), true, 85},
};

// The situation colours; the situation boxes show them as the legend.
struct CorSituacao {
    const char* situacao;
    QColor cor;
};

const CorSituacao kCores[] = {
    {"Pendente", QColor(30, 144, 255)},  {"Incompleto", QColor(255, 0, 0)},   {"Em Expedição", QColor(0, 255, 128)},
    {"Expedido", QColor(0, 128, 0)},     {"Aprovado", QColor(0, 0, 255)},     {"Cancelado", QColor(140, 0, 140)},
    {"Faturado", QColor(128, 128, 128)}, {"Reprovado", QColor(255, 111, 40)},
};

QColor corDaSituacao(const QString& situacao) {
    for (const CorSituacao& c : kCores)
        if (situacao == QString::fromUtf8(c.situacao)) return c.cor;
    return {};
}

} // namespace

void TF_DigitacaoPedido::MontaGrade() {
    grd_Pedido = new ui::DataGrid(QStringLiteral("grd_Pedido"), this);
    grd_Pedido->setStyles(EstiloGrade());
    grd_Pedido->setDataSource(&DS_MainTable);
    for (const char* banda : kBandas) grd_Pedido->addBand(QString::fromUtf8(banda));
    grd_Pedido->addColumns(kColunas);
    grd_Pedido->setFooterVisible(true);
    grd_Pedido->onFooterText = [this](ui::GridColumn* coluna, QString& texto) { TextoRodape(coluna, texto); };
    grd_Pedido->onDrawCell = [this](ui::GridCell& cell) { view_PedidoCustomDrawCell(cell); };
    grd_Pedido->setDetailLevel(&Q_ItemPedido, QStringLiteral("SEQUENCIAL_PEDIDO"), QStringLiteral("SEQUENCIAL_PEDIDO"),
                               QList<ui::GridDetailColumn>(std::begin(kColunasItem), std::end(kColunasItem)));
    grd_Pedido->openWithButton(B_Altera);
    LigaCliqueTitulo(grd_Pedido);
    Grid = grd_Pedido;
    ClientLayout()->addWidget(grd_Pedido, 1);

    // A tick only changes the list: the post that follows skips the order's rules.
    MainTable.afterScroll = [this](db::DataSet&) { view_PedidoFocusedRecordChanged(); };
    // In the order of caixasSituacao.
    const char* const situacoes[] = {"Incompleto", "Pendente",  "Expedido", "Em Expedição",
                                     "Aprovado",   "Cancelado", "Faturado", "Reprovado"};
    int n = 0;
    for (QCheckBox* c : caixasSituacao()) {
        QPalette p = c->palette();
        p.setColor(QPalette::WindowText, corDaSituacao(QString::fromUtf8(situacoes[n++])));
        c->setPalette(p);
    }
}

void TF_DigitacaoPedido::view_PedidoCustomDrawCell(ui::GridCell& cell) {
    if (cell.selected) {
        cell.textColor = Qt::white;
        cell.background = QColor(10, 36, 106);
        return;
    }
    if (cell.row % 2 == 1) cell.background = QColor(244, 244, 244);
    const QColor cor = corDaSituacao(MainTable.fieldByName("SITUACAO_PED").asString());
    if (cor.isValid()) cell.textColor = cor;
}

void TF_DigitacaoPedido::TextoRodape(ui::GridColumn* coluna, QString& texto) {
    const QString nome = coluna->objectName();
    if (nome == u"view_PedidoCODIGO_EMPRESA") {
        texto = QStringLiteral("Quantidade->");
        return;
    }
    const auto soma = [this](const char* campo) {
        core::Decimal total;
        if (!MainTable.active()) return total;
        for (int linha : grd_Pedido->displayRows())
            MainTable.atRow(linha, [&] {
                const db::Field& f = MainTable.fieldByName(campo);
                if (!f.isNull()) total = total + f.asDecimal();
            });
        return total;
    };
    if (nome == u"view_PedidoNUMERO_PEDIDO") {
        const core::Decimal pedidos = soma("QTD_PEDIDOS");
        texto = pedidos == core::Decimal()
                    ? QString()
                    : core::formatFloat(QStringLiteral(",0"), pedidos) + QStringLiteral(" Pedidos");
    } else if (nome == u"view_PedidoPESO") {
        texto = ui::valueText(ui::ValueKind::Weight, soma("PESO"));
    } else if (nome == u"view_PedidoTOTAL_DESCONTOS") {
        texto = ui::valueText(ui::ValueKind::Money, soma("TOTAL_DESCONTOS"));
    } else if (nome == u"view_PedidoVALOR_TOTAL_GRID") {
        texto = ui::valueText(ui::ValueKind::Money, soma("VALOR_TOTAL"));
    }
}

void TF_DigitacaoPedido::MainTableAfterOpen(db::DataSet& dataSet) {
    TF_EntryGrid5::MainTableAfterOpen(dataSet);
    ui::setValueKinds(MainTable, {{"DESCONTO_ESPECIAL", ui::ValueKind::Money},
                                  {"DESCONTO_DUPLICATA", ui::ValueKind::Money},
                                  {"VALOR_FRETE", ui::ValueKind::Money}});
    if (db::Field* f = MainTable.findField(QStringLiteral("DESCONTO_PROMOCIONAL")))
        f->setDisplayFormat(QStringLiteral(",0.000000"));
    if (db::Field* f = MainTable.findField(QStringLiteral("SELECIONA"))) {
        // Set after the edit the tick starts, so the post skips the order's rules; the tick is not a change
        // to write.
        f->onChange = [this](db::Field&) {
            selecaoPendenteAntes_ = MainTable.updatesPending();
            vSelecao = true;
        };
    }
    CarregaItensPedidos();
    view_PedidoFocusedRecordChanged();
}

void TF_DigitacaoPedido::CarregaItensPedidos() {
    Q_ItemPedido.close();
    if (!MainTable.active() || MainTable.isEmpty()) {
        grd_Pedido->refreshDetail();
        return;
    }
    MainTable.disableControls();
    const auto reativa = qScopeGuard([this] { MainTable.enableControls(); });
    LimpaClausulaIn(2);
    QList<double> pedidos;
    for (int linha = 0; linha < MainTable.rowCount(); ++linha)
        pedidos << MainTable.atRow(linha, [this] { return MainTable.fieldByName("SEQUENCIAL_PEDIDO").asFloat(); });
    for (double pedido : pedidos) InsereClausulaIn(2, pedido);
    MainTable.first();
    // The statement as designed, every time: the marker is replaced afresh.
    if (SqlItemPedido.isEmpty()) SqlItemPedido = QString::fromUtf8(kSqlItemPedido);
    Q_ItemPedido.sql().setText(SqlItemPedido);
    SubstituiTextoSQL(
        Q_ItemPedido, QStringLiteral("/*FILTRO*/"),
        QStringLiteral(" AND IT.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 2) "));
    Q_ItemPedido.open();
    grd_Pedido->refreshDetail();
}

void TF_DigitacaoPedido::view_PedidoFocusedRecordChanged() {
    if (vSelecao || db::markingRows(MainTable)) return;
    const bool linhas = MainTable.active() && !MainTable.isEmpty();
    B_Print->setEnabled(linhas);
    Imprime1->setEnabled(linhas);
    if (!linhas) {
        B_Cancela->setEnabled(false);
        B_Carregamento->setEnabled(false);
        return;
    }
    AtivaBotaoCancela();
    AtivaBotaoCarregamento();
    // An order made from a contract is altered only through its contract.
    const bool contrato = !MainTable.fieldByName("ID_CONTRATO").isNull();
    B_Altera->setEnabled(!contrato && !NO_Update);
    Altera1->setEnabled(B_Altera->isEnabled());
}

void TF_DigitacaoPedido::AplicaSelecao(db::Mark marca) {
    if (!MainTable.active() || MainTable.isEmpty()) return;
    // Ticks are no change of the orders: forgotten once at the end, unless
    // other changes wait with them.
    const bool pendentesAntes = MainTable.updatesPending();
    const auto fim = qScopeGuard([this, pendentesAntes] {
        vSelecao = false;
        if (MainTable.active() && !pendentesAntes) MainTable.commitUpdates();
    });
    db::markRows(MainTable, QStringLiteral("SELECIONA"), marca, grd_Pedido->displayRows());
}

void TF_DigitacaoPedido::MarcaTodos(int valor) { AplicaSelecao(db::markOf(valor)); }

void TF_DigitacaoPedido::InverteSelecao() { AplicaSelecao(db::Mark::Invert); }

int TF_DigitacaoPedido::QuantidadeSelecionados() const {
    if (!MainTable.active()) return 0;
    int quantidade = 0;
    for (int linha = 0; linha < MainTable.rowCount(); ++linha)
        quantidade += MainTable.atRow(linha, [this] { return MainTable.fieldByName("SELECIONA").asString() == u"1"; });
    return quantidade;
}

void TF_DigitacaoPedido::btnExportaExcelClick() {
    if (!MainTable.active() || MainTable.sql().text().isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Pesquise os pedidos antes de exportar."), ui::mtWarning, ui::mbOK);
        return;
    }
    ExportaGridExcel(grd_Pedido);
}

void TF_DigitacaoPedido::Altera1Click(QObject* sender) {
    if (B_Altera->isEnabled()) B_AlteraClick(sender);
}

QString TF_DigitacaoPedido::TextoLogAlteracao() {
    const auto campo = [this](const char* nome) { return MainTable.fieldByName(nome).asString(); };
    return QStringLiteral("(Alteração): Pedido: ") + campo("NUMERO_PEDIDO") + QStringLiteral(" - Usuário: ") +
           UsuarioAtual() + QStringLiteral("; Data: ") +
           DataHoraServidor().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) + QStringLiteral("; Cliente: ") +
           campo("CODIGO_CLIENTE") + QStringLiteral("-") + campo("NOME_FANTASIA_CLIENTE") +
           QStringLiteral("; Agente: ") + campo("CODIGO_REPRESENTANTE") + QStringLiteral("-") +
           campo("NOME_FANTASIA_REPRESENTANTE") + QStringLiteral("; Valor: ") +
           core::decimalToStr(MainTable.fieldByName("VALOR_TOTAL").asDecimal()) + QStringLiteral("; Cond Pagto: ") +
           campo("CODIGO_CONDICAO_PAGAMENTO") + QStringLiteral("-") + campo("DESCRICAO_CONDICAO_PAGAMENTO") +
           QStringLiteral("; Peso: ") + core::decimalToStr(MainTable.fieldByName("PESO").asDecimal()) +
           QStringLiteral("; Qtde Itens: ") + campo("QUANTIA_ITENS") + QStringLiteral("; Categoria Pedido: ") +
           campo("SEQUENCIAL_CATEGORIA_PEDIDO");
}

void TF_DigitacaoPedido::Registra_Log_Zelta(const QString& log, const QString& action, const QString& form) {
    // Auditing is on when the setting is 1; the texts travel as values, so an apostrophe in a name is just text.
    if (LeConfiguracao(QStringLiteral("ATIVA_LOG_AUDITORIA")).toInt() != 1) return;
    try {
        db::Query q(DataBaseName());
        q.sql().setText(
            QStringLiteral("INSERT INTO ZELTA.LOG_ZELTA (USUARIO, DATA, FORM, ACTION, OBSERVACAO) "
                           "VALUES (USER, SYSDATE, :FORM, :ACTION, :OBSERVACAO)"));
        q.paramByName(QStringLiteral("FORM")).setAsString(form);
        q.paramByName(QStringLiteral("ACTION")).setAsString(action);
        q.paramByName(QStringLiteral("OBSERVACAO")).setAsString(log);
        q.execSql();
    } catch (const std::exception&) {
        // The audit line never stops the clerk's work, as the server's own block ignores its errors.
    }
}

} // namespace zelta
