// The item form of the earlier incoming invoice: the record editor the items
// tab opens on its current row, with the operations the tab calls.
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "legacy-incoming/U_Nota_Entrada.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "platform/core/Exception.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"

#include <QGridLayout>

namespace zelta {

QPointer<TF_Nota_Entrada_Detalhe_Item> F_Nota_Entrada_Detalhe_Item;

namespace {

ui::DBEdit* editItem(QWidget* pai, const char* nome, db::DataSource* fonte, const char* campo) {
    auto* e = new ui::DBEdit(QString::fromLatin1(nome), pai);
    e->setDataSource(fonte);
    e->setDataField(QString::fromLatin1(campo));
    return e;
}

} // namespace

TF_Nota_Entrada_Detalhe_Item::TF_Nota_Entrada_Detalhe_Item(TF_Nota_Entrada_Detalhe* detalhe)
    : TF_DetailGrid2(nullptr), DS_Item(QStringLiteral("DS_Item"), &detalhe->Q_Item_Entrada),
      Q_SeriePlaca(DataBaseName(), QStringLiteral("Q_SeriePlaca")), detalhe_(detalhe) {
    setObjectName(QStringLiteral("F_Nota_Entrada_Detalhe_Item"));
    setCaption(QStringLiteral("Detalhes Item Entrada"));
    MainTable = &detalhe->Q_Item_Entrada;
    Q_SeriePlaca.sql().setText(QStringLiteral("SELECT /*PRG #1757*/ B.* FROM ZELTA_MAT.ITEM_ENTRADA_BEM B "
                                              "WHERE B.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA"));

    auto* grade = new QGridLayout();
    ClientLayout()->addLayout(grade);
    DBEdit1 = editItem(this, "DBEdit1", &DS_Item, "CODIGO_MATERIAL");
    b_fornecedor = new ui::SpeedButton(QStringLiteral("b_fornecedor"), QStringLiteral("..."), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    DBEdit11 = editItem(this, "DBEdit11", &DS_Item, "CODIGO_ALMOXARIFADO");
    b_almoxarifado = new ui::SpeedButton(QStringLiteral("b_almoxarifado"), QStringLiteral("..."), this);
    DBEdit18 = editItem(this, "DBEdit18", &DS_Item, "CODIGO_NATUREZA_OPERACAO");
    LabelNatureza = new QLabel(this);
    LabelNatureza->setObjectName(QStringLiteral("LabelNatureza"));
    DBEdit20 = editItem(this, "DBEdit20", &DS_Item, "CODIGO_SITUACAO_TRIBUTARIA");
    DBEdit38 = editItem(this, "DBEdit38", &DS_Item, "SITUACAO_TRIBUTARIA_IPI");
    DBEdit13 = editItem(this, "DBEdit13", &DS_Item, "QUANTIDADE_CONVERSAO");
    DBEdit3 = editItem(this, "DBEdit3", &DS_Item, "VALOR_UNITARIO_ITEM");
    DBEdit14 = editItem(this, "DBEdit14", &DS_Item, "VALOR_TOTAL");
    DBEdit12 = editItem(this, "DBEdit12", &DS_Item, "VALOR_DESCONTO_ITEM");
    DBEditIcms = editItem(this, "DBEditIcms", &DS_Item, "VALOR_ICMS");
    const struct {
        const char* rotulo;
        QWidget* campo;
        QWidget* extra;
    } linhas[] = {{"Material", DBEdit1, b_fornecedor},   {"Cód. Fornecedor", Edit1, nullptr},
                  {"Almoxarifado", DBEdit11, b_almoxarifado}, {"CFOP", DBEdit18, LabelNatureza},
                  {"Sit. Trib. ICMS", DBEdit20, nullptr}, {"Sit. Trib. IPI", DBEdit38, nullptr},
                  {"Quantidade", DBEdit13, nullptr},     {"Unitário", DBEdit3, nullptr},
                  {"Valor Total", DBEdit14, nullptr},    {"Desconto", DBEdit12, nullptr},
                  {"Valor ICMS", DBEditIcms, nullptr}};
    int linha = 0;
    for (const auto& l : linhas) {
        grade->addWidget(new QLabel(QString::fromUtf8(l.rotulo), this), linha, 0);
        grade->addWidget(l.campo, linha, 1);
        if (l.extra) grade->addWidget(l.extra, linha, 2);
        ++linha;
    }
    cxDBRadioGroup2 = new ui::DBRadioGroup(QStringLiteral("cxDBRadioGroup2"), QStringLiteral("Tipo Documento Importação"), this);
    cxDBRadioGroup2->setDataSource(&DS_Item);
    cxDBRadioGroup2->setDataField(QStringLiteral("TIPO_DI"));
    cxDBRadioGroup2->setItems({QStringLiteral("Declaração de Importação"), QStringLiteral("Declaração Simplificada")},
                              {QStringLiteral("0"), QStringLiteral("1")});
    rgTipoIntermediador = new ui::DBRadioGroup(QStringLiteral("rgTipoIntermediador"), QStringLiteral("Intermediação"), this);
    rgTipoIntermediador->setDataSource(&DS_Item);
    rgTipoIntermediador->setDataField(QStringLiteral("IMPORT_TIPO_INTERMEDIADOR"));
    rgTipoIntermediador->setItems({QStringLiteral("Por conta própria"), QStringLiteral("Por conta e ordem"),
                                   QStringLiteral("Por encomenda")},
                                  {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    pnlIntermediador = new QFrame(this);
    pnlIntermediador->setObjectName(QStringLiteral("pnlIntermediador"));
    auto* inter = new QGridLayout(pnlIntermediador);
    inter->addWidget(new QLabel(QStringLiteral("Via de Transporte"), pnlIntermediador), 0, 0);
    inter->addWidget(editItem(pnlIntermediador, "DBEditViaTransporte", &DS_Item, "TPVIA_TRANSPORTE_INTERMEDIARIO"), 0, 1);
    grade->addWidget(cxDBRadioGroup2, linha++, 0, 1, 3);
    grade->addWidget(rgTipoIntermediador, linha++, 0, 1, 3);
    grade->addWidget(pnlIntermediador, linha++, 0, 1, 3);
    grade->setRowStretch(linha, 1);
    grade->setColumnStretch(2, 1);

    ui::bindExit(DBEdit18, this, &TF_Nota_Entrada_Detalhe_Item::DBEdit18Exit);
    ui::bindClick(b_fornecedor, this, &TF_Nota_Entrada_Detalhe_Item::pesquisaIndisponivel);
    ui::bindClick(b_almoxarifado, this, &TF_Nota_Entrada_Detalhe_Item::pesquisaIndisponivel);
    FirstTabField = DBEdit1;
    resize(640, 520);
    fireCreate();
}

void TF_Nota_Entrada_Detalhe_Item::pesquisaIndisponivel(QObject*) {
    ui::Dialogs::messageDlg(QStringLiteral("A pesquisa ainda não está disponível nesta tela: informe o código."),
                            ui::mtInformation, ui::mbOK);
}

void TF_Nota_Entrada_Detalhe_Item::DBEdit18Exit(QObject*) {
    db::Query& item = detalhe_->Q_Item_Entrada;
    const QVariant cfop = item.fieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO")).value();
    if (cfop.isNull()) {
        LabelNatureza->clear();
        return;
    }
    const QVariant nome = db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ NOME FROM ZELTA_MAT.NATUREZA_OPERACAO "
                                                           "WHERE CODIGO_NATUREZA_OPERACAO = :CFOP"),
                                            {{QStringLiteral("CFOP"), cfop}});
    if (nome.isNull()) {
        LabelNatureza->clear();
        ui::Dialogs::messageDlg(QStringLiteral("É necessário informar um CFOP válido! Por favor verifique!"), ui::mtWarning, ui::mbOK);
        abort();
    }
    LabelNatureza->setText(nome.toString());
    if (db::Field* f = item.findField(QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"));
        f && (item.state() == db::State::Edit || item.state() == db::State::Insert))
        f->setValue(nome);
}

void TF_Nota_Entrada_Detalhe_Item::MostraIntermediador() {
    const int tipo = rgTipoIntermediador->itemIndex();
    pnlIntermediador->setVisible(tipo == 1 || tipo == 2);
}

bool TF_Nota_Entrada_Detalhe_Item::configurarCampoDesconto(double sequencial_item_entrada, double desconto_item,
                                                           const QString& gravar_valor) {
    const QVariant nota = detalhe_->Cabecalho().fieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).value();
    const double outros = db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ NVL(SUM(NVL(VALOR_DESCONTO_ITEM, 0)), 0) "
                                                           "FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA "
                                                           "AND (:ITEM = 0 OR SEQUENCIAL_ITEM_ENTRADA <> :ITEM)"),
                                            {{QStringLiteral("NOTA"), nota}, {QStringLiteral("ITEM"), sequencial_item_entrada}}, 0)
                              .toDouble();
    const double soma = outros + desconto_item;
    const bool livre = qAbs(soma) < 0.005;
    detalhe_->DBEdit8->setEnabled(livre);
    PintaCampo(detalhe_->DBEdit8, livre);
    if (gravar_valor == QLatin1String("S")) {
        db::Query& cab = detalhe_->Cabecalho();
        if (cab.state() == db::State::Browse) cab.edit();
        cab.fieldByName(QStringLiteral("DESCONTOS")).setAsFloat(soma);
    }
    return livre;
}

void TF_Nota_Entrada_Detalhe_Item::excluirCiapItem(double sequencialItemEntrada) {
    // No commit of its own: the item's deletion commits it with the item.
    db::Query q(DataBaseName());
    q.sql().setText(QStringLiteral("DELETE /*PRG #1757*/ FROM ZELTA_MAT.ITEM_ENTRADA_BEM_CIAP "
                                   "WHERE SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA"));
    q.paramByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")).setAsFloat(sequencialItemEntrada);
    q.execSql();
}

void TF_Nota_Entrada_Detalhe_Item::Grava() {
    TF_DetailGrid2::Grava();
    detalhe_->Q_Item_EntradaAfterPost(detalhe_->Q_Item_Entrada);
}

} // namespace zelta
