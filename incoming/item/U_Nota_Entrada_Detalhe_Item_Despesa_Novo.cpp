#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Despesa_Novo.h"
#include "platform/db/MarkRows.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/db/Values.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Application.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ToolBar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <optional>

namespace zelta {

namespace {

using Dialogo = TF_Nota_Entrada_Detalhe_Item_Despesa_Novo;

const char* const kSqlViagemDespesa =
    "SELECT * FROM (SELECT /*PRG #1757*/ D.ID_CTE_VIAGEM, D.ID_CTE_VIAGEM_DESPESA, D.ID_OBJETO_CUSTO_ITEM_ENTRADA, "
    "D.QUANTIDADE, D.DESPESA_VALOR, D.ID_BEM, B.DESCRICAO DESCRICAO_BEM, D.CODIGO_CONTA_CONTABIL, CC.CONTA CONTA_CONTABIL, "
    "CC.DESCRICAO DESCRICAO_CONTA, D.CODIGO_OBJETO_CUSTO, OC.DESCRICAO DESCRICAO_OBJ_CUSTO, 0 SELECIONADO "
    "FROM ZELTA_FIS.CTE_VIAGEM_DESPESA D JOIN ZELTA_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = D.CODIGO_CONTA_CONTABIL "
    "LEFT JOIN ZELTA_FIS.BEM B ON B.ID_BEM = D.ID_BEM LEFT JOIN ZELTA_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = "
    "D.CODIGO_OBJETO_CUSTO WHERE D.CODIGO_FORNECEDOR = :codigo_fornecedor AND D.ID_OBJETO_CUSTO_ITEM_ENTRADA IS NULL "
    "AND CC.CODIGO_EMPRESA = :codigo_empresa)";

// The vehicle, the account and the cost object each under their band; the
// tick, the trip and the amount stand alone. The clerk ticks and types the
// amount; the rest is read.
enum Banda { Veiculo, Conta, Objeto };
const char* const kBandas[] = {"Veículo", "Conta contábil", "Objeto de Custo"};
// clang-format off
const ui::ColumnSpec kColunas[] = {
    {.name = nullptr, .field = "SELECIONADO", .caption = "Selecionado", .width = 80, .checked = "1", .unchecked = "0"},
    {.name = nullptr, .field = "ID_CTE_VIAGEM", .caption = "Viagem", .width = 70, .readOnly = true},
    {.name = nullptr, .field = "ID_BEM", .caption = "Cód. Veiculo", .width = 80, .readOnly = true, .band = Veiculo},
    {.name = nullptr, .field = "DESCRICAO_BEM", .caption = "Descrição Veiculo", .width = 170, .readOnly = true, .band = Veiculo},
    {.name = nullptr, .field = "CONTA_CONTABIL", .caption = "Conta", .width = 80, .readOnly = true, .band = Conta},
    {.name = nullptr, .field = "DESCRICAO_CONTA", .caption = "Descrição Conta", .width = 170, .readOnly = true, .band = Conta},
    {.name = nullptr, .field = "CODIGO_OBJETO_CUSTO", .caption = "Cód. Obj. Custo", .width = 90, .readOnly = true, .band = Objeto},
    {.name = nullptr, .field = "DESCRICAO_OBJ_CUSTO", .caption = "Descrição Objeto Custo", .width = 170, .readOnly = true, .band = Objeto},
    {.name = nullptr, .field = "DESPESA_VALOR", .caption = "Valor Despesa", .width = 100, .sum = " ,0.00;- ,0.00"},
};
// clang-format on
// The columns that hold text (compared upper-cased); the others are numbers.
bool colunaTexto(const QString& campo) { return campo.startsWith(QLatin1String("DESCRICAO")); }

const char* const kOperadores[] = {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"};

} // namespace

item::PredicadoFiltro item::Predicado(const QString& operador, const QString& valor) {
    const QString v = valor.trimmed();
    if (operador == QLatin1String("Contendo")) return {QStringLiteral("LIKE :pConteudo"), QLatin1Char('%') + v + QLatin1Char('%')};
    if (operador == QLatin1String("Iniciado")) return {QStringLiteral("LIKE :pConteudo"), v + QLatin1Char('%')};
    if (operador == QLatin1String("Finalizado")) return {QStringLiteral("LIKE :pConteudo"), QLatin1Char('%') + v};
    // Only the operators of the box reach the statement.
    for (const char* o : kOperadores)
        if (operador == QLatin1String(o)) return {operador + QStringLiteral(" :pConteudo"), v};
    throw Exception(QStringLiteral("Operador inválido: %1").arg(operador));
}

Dialogo::TF_Nota_Entrada_Detalhe_Item_Despesa_Novo(QWidget* owner, const QVariant& sequencialNota, const QVariant& material,
                                                   const QVariant& almoxarifado)
    : TF_EntryGrid2(owner),
      Q_ViagemDespesa(DataBaseName(), QStringLiteral("Q_ViagemDespesa")),
      UPD_ViagemDespesa(QStringLiteral("UPD_ViagemDespesa")),
      ds_ViagemDespesa(QStringLiteral("ds_ViagemDespesa"), &Q_ViagemDespesa),
      nota_(sequencialNota),
      material_(material),
      almoxarifado_(almoxarifado) {
    setObjectName(QStringLiteral("F_Nota_Entrada_Detalhe_Item_Despesa_Novo"));
    setCaption(QStringLiteral("Distribuição Financiera de Despesa"));
    Q_ViagemDespesa.sql().setText(QString::fromUtf8(kSqlViagemDespesa));
    UPD_ViagemDespesa.modifySQL().setText(QStringLiteral(
        "UPDATE /*PRG #1757*/ ZELTA_FIS.CTE_VIAGEM_DESPESA SET ID_OBJETO_CUSTO_ITEM_ENTRADA = :ID_OBJETO_CUSTO_ITEM_ENTRADA "
        "WHERE ID_CTE_VIAGEM_DESPESA = :OLD_ID_CTE_VIAGEM_DESPESA AND ID_OBJETO_CUSTO_ITEM_ENTRADA IS NULL"));
    Q_ViagemDespesa.setCachedUpdates(true);
    Q_ViagemDespesa.setUpdateObject(&UPD_ViagemDespesa);
    Q_ViagemDespesa.afterOpen = [](db::DataSet& q) {
        q.fieldByName(QStringLiteral("DESPESA_VALOR")).setDisplayFormat(QStringLiteral("0.00"));
    };
    Q_ViagemDespesa.afterPost = [this](db::DataSet&) { ds_ViagemDespesaUpdateData(); };

    auto* filtro = new QHBoxLayout;
    cbCampo = new QComboBox(this);
    cbCampo->setObjectName(QStringLiteral("cbCampo"));
    cbOperador = new QComboBox(this);
    cbOperador->setObjectName(QStringLiteral("cbOperador"));
    // Wide enough for the longest caption and operator once filled.
    cbCampo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbCampo->setMinimumContentsLength(22);
    cbOperador->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbOperador->setMinimumContentsLength(10);
    edtConteudo = new QLineEdit(this);
    edtConteudo->setObjectName(QStringLiteral("edtConteudo"));
    btnLocalizar = new ui::SpeedButton(QStringLiteral("btnLocalizar"), QStringLiteral("&Localizar"), this);
    for (const auto& [rotulo, w] : {std::pair<const char*, QWidget*>{"&Campo", cbCampo}, {"&Operador", cbOperador},
                                    {"Co&nteúdo", edtConteudo}}) {
        auto* l = new QLabel(QString::fromUtf8(rotulo), this);
        l->setBuddy(w);
        filtro->addWidget(l);
        filtro->addWidget(w);
    }
    filtro->addWidget(btnLocalizar);
    filtro->addStretch(1);
    ClientLayout()->addLayout(filtro);

    cxGrid1 = new ui::DataGrid(QStringLiteral("cxGrid1"), this);
    cxGrid1->setDataSource(&ds_ViagemDespesa);
    cxGrid1->setStyles(EstiloGrade());
    for (const char* banda : kBandas) cxGrid1->addBand(QString::fromUtf8(banda));
    cxGrid1->addColumns(kColunas, QStringLiteral("cxGrid1"));
    cxGrid1->setFooterVisible(true);
    ClientLayout()->addWidget(cxGrid1, 1);

    auto* rodape = new QHBoxLayout;
    btnMarcarTodosImportar = new ui::SpeedButton(QStringLiteral("btnMarcarTodosImportar"), QStringLiteral("Marcar Todos"), this);
    btnDesmarcarTodosImportar =
        new ui::SpeedButton(QStringLiteral("btnDesmarcarTodosImportar"), QStringLiteral("Desmarcar Todos"), this);
    btnInverterTodosImportar = new ui::SpeedButton(QStringLiteral("btnInverterTodosImportar"), QStringLiteral("Inverter"), this);
    btnGravar = new ui::SpeedButton(QStringLiteral("btnGravar"), QStringLiteral("&Grava"), this);
    lblTotalSelecionado = new QLabel(this);
    lblTotalSelecionado->setObjectName(QStringLiteral("lblTotalSelecionado"));
    // The total keeps its width whatever it shows (ten integer places).
    lblTotalSelecionado->setMinimumWidth(lblTotalSelecionado->fontMetrics().horizontalAdvance(QStringLiteral("0.000.000.000,00")) + 4);
    lblTotalSelecionado->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QWidget* w : std::initializer_list<QWidget*>{btnMarcarTodosImportar, btnDesmarcarTodosImportar, btnInverterTodosImportar})
        rodape->addWidget(w);
    rodape->addStretch(1);
    rodape->addWidget(new QLabel(QStringLiteral("Total Selecionado:"), this));
    rodape->addWidget(lblTotalSelecionado);
    rodape->addWidget(btnGravar);
    ClientLayout()->addLayout(rodape);

    ui::bindClick(btnLocalizar, this, &Dialogo::btnLocalizarClick);
    ui::bindClick(btnGravar, this, &Dialogo::btnGravarClick);
    ui::bindClick(btnMarcarTodosImportar, this, &Dialogo::btnMarcarTodosImportarClick);
    ui::bindClick(btnDesmarcarTodosImportar, this, &Dialogo::btnDesmarcarTodosImportarClick);
    ui::bindClick(btnInverterTodosImportar, this, &Dialogo::btnInverterTodosImportarClick);
    ui::bindExit(edtConteudo, this, [this](QObject* s) {
        if (!edtConteudo->text().trimmed().isEmpty()) btnLocalizarClick(s);
    });
    MainTable = &Q_ViagemDespesa;
    Grid = cxGrid1;
    resize(900, 480);
    fireCreate();
    for (ui::SpeedButton* b : {B_Novo, B_Altera, B_Exclui, B_Filtro, B_Print})
        if (b) b->hide();
}

void Dialogo::FormShow(QObject* sender) {
    TF_EntryGrid2::FormShow(sender);
    for (ui::SpeedButton* b : {B_Novo, B_Altera, B_Exclui, B_Filtro, B_Print})
        if (b) b->hide();
    cbCampo->clear();
    for (const ui::ColumnSpec& c : kColunas) cbCampo->addItem(QString::fromUtf8(c.caption));
    cbCampo->setCurrentIndex(2);
    cbOperador->clear();
    for (const char* o : kOperadores) cbOperador->addItem(QString::fromUtf8(o));
    cbOperador->setCurrentIndex(0);
    lblTotalSelecionado->setText(ui::valueText(ui::ValueKind::Money, core::Decimal()));
}

RespostaFiltroGlobal Dialogo::ExecutaFiltroGlobal(db::Query& tabela, const PedidoFiltroGlobal& pedido) {
    RespostaFiltroGlobal r = TF_EntryGrid2::ExecutaFiltroGlobal(tabela, pedido);
    r.Parametros.removeIf([](const db::Param& p) { return p.name.compare(QLatin1String("pConteudo"), Qt::CaseInsensitive) == 0; });
    if (r.SQL.contains(QLatin1String(":pConteudo")))
        r.Parametros.append(db::Param{QStringLiteral("pConteudo"), conteudoFiltro_, db::FieldType::String});
    return r;
}

void Dialogo::btnLocalizarClick(QObject*) {
    QString campo;
    for (const ui::ColumnSpec& c : kColunas)
        if (cbCampo->currentText() == QString::fromUtf8(c.caption)) campo = QString::fromLatin1(c.field);
    if (campo.isEmpty()) return;
    ui::BusyCursor ampulheta;
    QString conteudo = edtConteudo->text().trimmed();
    if (conteudo.isEmpty()) {
        AplicaFiltro(QString());
        return;
    }
    if (colunaTexto(campo)) {
        conteudo = conteudo.toUpper();
    } else {
        const std::optional<core::Decimal> n = core::Decimal::tryParse(QString(conteudo).replace(QLatin1Char(','), QLatin1Char('.')));
        if (!n) {
            ui::Dialogs::messageDlg(QStringLiteral("Valor Inválido!"), ui::mtError, ui::mbOK);
            return;
        }
        conteudo = n->toString();
    }
    const item::PredicadoFiltro p = item::Predicado(cbOperador->currentText(), conteudo.toUpper());
    conteudoFiltro_ = p.valor;
    AplicaFiltro(QStringLiteral("UPPER (") + campo + QStringLiteral(") ") + p.texto);
}

void Dialogo::marca(Marca m) {
    db::Query& q = Q_ViagemDespesa;
    if (!q.active() || q.isEmpty()) return;
    db::markRows(q, QStringLiteral("SELECIONADO"), m == Marca::Todos    ? db::Mark::On
                                              : m == Marca::Nenhum ? db::Mark::Off
                                                                   : db::Mark::Invert);
    q.first();
    ds_ViagemDespesaUpdateData();
}

void Dialogo::btnMarcarTodosImportarClick(QObject*) { marca(Marca::Todos); }
void Dialogo::btnDesmarcarTodosImportarClick(QObject*) { marca(Marca::Nenhum); }
void Dialogo::btnInverterTodosImportarClick(QObject*) { marca(Marca::Inverte); }

void Dialogo::ds_ViagemDespesaUpdateData() {
    db::Query& q = Q_ViagemDespesa;
    core::Decimal total;
    if (q.active() && !q.isEmpty()) {
        const auto marca = q.bookmark();
        q.disableControls();
        for (q.first(); !q.eof(); q.next())
            if (q.fieldByName("SELECIONADO").asInteger() == 1) total += q.fieldByName("DESPESA_VALOR").asDecimal();
        q.gotoBookmark(marca);
        q.enableControls();
    }
    lblTotalSelecionado->setText(ui::valueText(ui::ValueKind::Money, total));
}

void Dialogo::btnGravarClick(QObject*) {
    db::Query& q = Q_ViagemDespesa;
    const auto fecha = qScopeGuard([this] { close(); });
    if (!q.active()) return;
    if (q.state() == db::State::Edit || q.state() == db::State::Insert) q.post();
    q.disableControls();
    const auto volta = qScopeGuard([&] { q.enableControls(); });
    // Every share with its expense's link, or none of them.
    db::Transaction transacao(q.database());
    try {
        for (q.first(); !q.eof(); q.next()) {
            if (q.fieldByName("SELECIONADO").asInteger() != 1) continue;
            const double id = ProximoValorSequence(QStringLiteral("ZELTA_MAT.SQ_OBJETO_CUSTO_ITEM_ENTRADA"));
            db::Query ins(q.databaseName());
            ins.sql().setText(QStringLiteral(
                "INSERT /*PRG #1757*/ INTO ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                "CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR, ID_BEM, QUANTIDADE_COMBUSTIVEL) "
                "VALUES (:ID, :NOTA, :MATERIAL, :ALMOXARIFADO, :OBJETO, :EMPENHO, :VALOR, :BEM, :QUANTIDADE)"));
            const std::pair<const char*, QVariant> valores[] = {
                {"ID", id},
                {"NOTA", nota_},
                {"MATERIAL", material_},
                {"ALMOXARIFADO", almoxarifado_},
                {"OBJETO", q.fieldByName("CODIGO_OBJETO_CUSTO").value()},
                {"EMPENHO", BuscaValor(QStringLiteral("ZELTA_GER.EMPENHO"), QStringLiteral("CODIGO_EMPENHO"),
                                       QStringLiteral("CODIGO_CONTA_CONTABIL"), QString(), q.fieldByName("CODIGO_CONTA_CONTABIL").value())},
                {"VALOR", q.fieldByName("DESPESA_VALOR").value()},
                {"BEM", q.fieldByName("ID_BEM").value()},
                {"QUANTIDADE", q.fieldByName("QUANTIDADE").value()},
            };
            for (const auto& [nome, v] : valores) ins.paramByName(QString::fromLatin1(nome)).setValue(v);
            ins.execSql();
            q.edit();
            q.fieldByName("ID_OBJETO_CUSTO_ITEM_ENTRADA").setValue(id);
            q.post();
        }
        q.applyUpdates();
        transacao.commit();
    } catch (...) {
        q.cancelUpdates();
        throw;
    }
    q.commitUpdates();
}

} // namespace zelta
