// The item's CIAP panel: the ICMS credit on a fixed asset taken in monthly
// instalments. A purchase takes 48; a transfer chooses how many, may type
// the instalment value and the original value, and may correct each
// generated instalment. Switching the CIAP off lets the instalments go with
// the item's next save, so leaving without saving keeps them.
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item_p.h"

#include "frame/U_ZELTA.h"
#include "frame/PintaCampo.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/Transaction.h"
#include "platform/db/Values.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zelta {

using namespace item_antigo;

namespace {

constexpr int kParcelasAquisicao = 48;

} // namespace

void TF_Nota_Entrada_Detalhe_Item::MontaCiap(QWidget* pagina) {
    Q_CiapBem.sql().setText(QStringLiteral(
        "SELECT /*PRG #1757*/ C.ID_ITEM_ENTRADA_BEM_CIAP, C.SEQUENCIAL_ITEM_ENTRADA, C.PARCELA NUMERO_PARCELA, C.VALOR, "
        "TO_CHAR(ADD_MONTHS(:DATA_AQUISICAO, C.PARCELA - 1), 'YYYY') ANO, "
        "TO_CHAR(ADD_MONTHS(:DATA_AQUISICAO, C.PARCELA - 1), 'MM') MES, "
        "(SELECT SUM(T.VALOR) FROM ZELTA_MAT.ITEM_ENTRADA_BEM_CIAP T WHERE T.SEQUENCIAL_ITEM_ENTRADA = "
        "C.SEQUENCIAL_ITEM_ENTRADA) TOTAL_PARCELAS FROM ZELTA_MAT.ITEM_ENTRADA_BEM_CIAP C "
        "WHERE C.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA ORDER BY C.PARCELA"));
    Q_CiapBem.setCachedUpdates(true);
    Q_CiapBem.setUpdateObject(&upd_CiapBem);
    upd_CiapBem.modifySQL().setText(QStringLiteral("UPDATE /*PRG #1757*/ ZELTA_MAT.ITEM_ENTRADA_BEM_CIAP SET VALOR = :VALOR "
                                                   "WHERE ID_ITEM_ENTRADA_BEM_CIAP = :OLD_ID_ITEM_ENTRADA_BEM_CIAP"));

    auto* ciap = new QVBoxLayout(pagina);
    pnlCIAP = new QFrame(pagina);
    pnlCIAP->setObjectName(QStringLiteral("pnlCIAP"));
    ciap->addWidget(pnlCIAP);
    auto* g = new QGridLayout(pnlCIAP);
    cbGerarCIAP = caixaItem(pnlCIAP, "cbGerarCIAP", "Gerar CIAP", "GERAR_CIAP_BEM");
    DBValorCredito = editDe(pnlCIAP, "DBValorCredito", &DS_Item, "VALOR_BASE_CIAP_BEM");
    cbNumeroParcela = new ui::DBComboBox(QStringLiteral("cbNumeroParcela"), pnlCIAP);
    cbNumeroParcela->setDataSource(&DS_Item);
    cbNumeroParcela->setDataField(QStringLiteral("NUMERO_PARCELA_CIAP_BEM"));
    {
        QStringList numeros{QString()};
        for (int n = 1; n <= kParcelasAquisicao; ++n) numeros << QString::number(n);
        cbNumeroParcela->addItems(numeros);
    }
    edtValorParcela = new QLineEdit(pnlCIAP);
    edtValorParcela->setObjectName(QStringLiteral("edtValorParcela"));
    DBValorOriginalCiap = editDe(pnlCIAP, "DBValorOriginalCiap", &DS_Item, "VALOR_ORIGINAL_CIAP_BEM");
    bGerarParcelas = new ui::SpeedButton(QStringLiteral("bGerarParcelas"), QStringLiteral("Gerar Parcelas"), pnlCIAP);
    lblNumeroParcela = new QLabel(QStringLiteral("Número Parcela(s)"), pnlCIAP);
    lblValorParcela = new QLabel(QStringLiteral("Valor Parcela"), pnlCIAP);
    lblValorCredito = new QLabel(QStringLiteral("Valor ICMS Unitário"), pnlCIAP);
    lblValorOriginal = new QLabel(QStringLiteral("Valor Original CIAP"), pnlCIAP);
    g->addWidget(cbGerarCIAP, 0, 0, 1, 2);
    g->addWidget(lblValorCredito, 1, 0);
    g->addWidget(DBValorCredito, 1, 1);
    g->addWidget(lblNumeroParcela, 1, 2);
    g->addWidget(cbNumeroParcela, 1, 3);
    g->addWidget(lblValorParcela, 2, 0);
    g->addWidget(edtValorParcela, 2, 1);
    g->addWidget(lblValorOriginal, 2, 2);
    g->addWidget(DBValorOriginalCiap, 2, 3);
    g->addWidget(bGerarParcelas, 3, 0);
    g->setColumnStretch(4, 1);
    pnlCIAP->setMinimumHeight(g->sizeHint().height());
    DBGridCiap = new ui::DataGrid(QStringLiteral("DBGridCiap"), pagina);
    DBGridCiap->setDataSource(&DS_CiapBem);
    DBGridCiap->addColumn(QStringLiteral("colParcela"), QStringLiteral("NUMERO_PARCELA"), QStringLiteral("Parcela"), 60)
        ->setReadOnly(true);
    DBGridCiap->addColumn(QStringLiteral("colAno"), QStringLiteral("ANO"), QStringLiteral("Ano"), 60)->setReadOnly(true);
    DBGridCiap->addColumn(QStringLiteral("colMes"), QStringLiteral("MES"), QStringLiteral("Mês"), 50)->setReadOnly(true);
    DBGridCiap->addColumn(QStringLiteral("colValorCiap"), QStringLiteral("VALOR"), QStringLiteral("Valor"), 110)
        ->setSummary(ui::SummaryKind::Sum, QStringLiteral("R$ ,0.000;-R$ ,0.000"));
    DBGridCiap->setFooterVisible(true);
    ciap->addWidget(DBGridCiap, 1);
}

void TF_Nota_Entrada_Detalhe_Item::LigaCiap() {
    ui::bindClick(cbGerarCIAP, this, &TF_Nota_Entrada_Detalhe_Item::cbGerarCIAPClick);
    ui::bindEnter(DBValorCredito, this, [this](QObject*) {
        valorBaseCiapOld = decimalDe(detalhe_->Q_Item_Entrada, "VALOR_BASE_CIAP_BEM");
    });
    ui::bindExit(DBValorCredito, this, &TF_Nota_Entrada_Detalhe_Item::DBValorCreditoExit);
    connect(cbNumeroParcela, &QComboBox::currentIndexChanged, this,
            [this](int) { ui::runGuarded(this, [this] { cbNumeroParcelaChange(cbNumeroParcela); }); });
    ui::bindExit(cbNumeroParcela, this, &TF_Nota_Entrada_Detalhe_Item::cbNumeroParcelaExit);
    ui::bindClick(bGerarParcelas, this, &TF_Nota_Entrada_Detalhe_Item::bGerarParcelasClick);
    // A transfer may type its instalment value (in the clerk's format, "10,00").
    connect(edtValorParcela, &QLineEdit::editingFinished, this, [this] {
        QString texto = edtValorParcela->text().trimmed();
        texto.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        texto.toDouble(&ok);
        valorParcela_ = ok ? core::Decimal::parse(texto) : core::Decimal();
    });
    // An edited instalment is written at once.
    Q_CiapBem.afterPost = [this](db::DataSet&) {
        {
            db::Transaction t(Q_CiapBem.database());
            Q_CiapBem.applyUpdates();
            t.commit();
        }
        Q_CiapBem.commitUpdates();
    };
}

void TF_Nota_Entrada_Detalhe_Item::AbreCiap() {
    Q_CiapBem.close();
    Q_CiapBem.open({{QStringLiteral("DATA_AQUISICAO"), valorDe(detalhe_->Cabecalho(), "DATA_ENTRADA")},
                    {QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), valorDe(detalhe_->Q_Item_Entrada, "SEQUENCIAL_ITEM_ENTRADA")}});
    if (db::Field* f = Q_CiapBem.findField(QStringLiteral("VALOR"))) f->setDisplayFormat(QStringLiteral("R$ ,0.000;-R$ ,0.000"));
}

void TF_Nota_Entrada_Detalhe_Item::MostraValorParcela(const core::Decimal& valor) {
    edtValorParcela->setText(ui::valueText(ui::ValueKind::Money, valor));
    valorParcela_ = valor;
}

void TF_Nota_Entrada_Detalhe_Item::cbGerarCIAPClick(QObject*) {
    db::Query& it = detalhe_->Q_Item_Entrada;
    const bool editando = emEdicao(it);
    const bool transferencia = vOperacaoControlePatrimonial == QLatin1Char('T');
    const bool aberta = !valorDe(detalhe_->Cabecalho(), "SITUACAO").toString().startsWith(QLatin1Char('F'));
    if (cbGerarCIAP->isChecked() && editando) {
        excluirCiapAoGravar_ = false;
        for (QWidget* w : std::initializer_list<QWidget*>{lblValorCredito, DBValorCredito, lblValorOriginal,
                                                          DBValorOriginalCiap, bGerarParcelas})
            w->setVisible(true);
        DBGridCiap->setEnabled(true);
        for (QWidget* w : std::initializer_list<QWidget*>{lblNumeroParcela, cbNumeroParcela, lblValorParcela, edtValorParcela})
            w->setVisible(transferencia);
        lblValorOriginal->setVisible(transferencia);
        DBValorOriginalCiap->setVisible(transferencia);
        DBGridCiap->columns().at(3)->setReadOnly(!(transferencia && aberta));
        DBGridCiap->setReadOnly(!(transferencia && aberta));
        // A transfer's count is the clerk's choice: the clerk's own tick
        // clears it, the show keeps the one the stored item has.
        if (transferencia) {
            if (tagGerarCiap == 1) it.fieldByName("NUMERO_PARCELA_CIAP_BEM").clear();
        } else
            it.fieldByName("NUMERO_PARCELA_CIAP_BEM").setAsInteger(kParcelasAquisicao);
        AbreCiap();
    } else {
        for (QWidget* w : std::initializer_list<QWidget*>{lblValorCredito, DBValorCredito, lblNumeroParcela, cbNumeroParcela,
                                                          lblValorParcela, edtValorParcela, lblValorOriginal,
                                                          DBValorOriginalCiap, bGerarParcelas})
            w->setVisible(false);
        MostraValorParcela(core::Decimal());
        if (tagGerarCiap == 1 && editando) {
            it.fieldByName("GERAR_CIAP_BEM").setAsInteger(0);
            valorBaseCiapOld = decimalDe(it, "VALOR_BASE_CIAP_BEM");
            for (const char* c : {"VALOR_BASE_CIAP_BEM", "VALOR_ORIGINAL_CIAP_BEM", "NUMERO_PARCELA_CIAP_BEM"})
                it.fieldByName(c).setAsInteger(0);
            valorBaseCiapNew = core::Decimal();
            // The instalments go with the item's save, in its transaction.
            excluirCiapAoGravar_ = true;
        }
        Q_CiapBem.close();
        DBGridCiap->setEnabled(false);
    }
    if (editando) Base_Depreciacao_Bem();
}

void TF_Nota_Entrada_Detalhe_Item::ExcluiCiapNaGravacao() {
    if (!excluirCiapAoGravar_) return;
    excluirCiapItem(valorDe(detalhe_->Q_Item_Entrada, "SEQUENCIAL_ITEM_ENTRADA").toDouble());
    excluirCiapAoGravar_ = false;
}

void TF_Nota_Entrada_Detalhe_Item::DBValorCreditoExit(QObject*) {
    db::Query& it = detalhe_->Q_Item_Entrada;
    if (!emEdicao(it)) return;
    const core::Decimal credito = decimalDe(it, "VALOR_BASE_CIAP_BEM");
    db::Field& numero = it.fieldByName("NUMERO_PARCELA_CIAP_BEM");
    if (!credito.isZero()) {
        if (numero.isNull() || numero.asInteger() == 0) numero.setAsInteger(kParcelasAquisicao);
    } else {
        numero.clear();
    }
    valorBaseCiapNew = credito;
    if (!numero.isNull() && numero.asInteger() == kParcelasAquisicao) it.fieldByName("VALOR_ORIGINAL_CIAP_BEM").setAsDecimal(credito);
    if (valorBaseCiapOld == valorBaseCiapNew) return;
    MostraValorParcela(core::Decimal());
    Base_Depreciacao_Bem();
    if (vOperacaoControlePatrimonial == QLatin1Char('T')) cbNumeroParcelaChange(cbNumeroParcela);
}

void TF_Nota_Entrada_Detalhe_Item::cbNumeroParcelaChange(QObject*) {
    const int n = cbNumeroParcela->currentText().toInt();
    const core::Decimal credito = decimalDe(detalhe_->Q_Item_Entrada, "VALOR_BASE_CIAP_BEM");
    MostraValorParcela(n > 0 ? credito.divided(core::Decimal(n), 2, core::Rounding::HalfUp) : core::Decimal());
}

void TF_Nota_Entrada_Detalhe_Item::cbNumeroParcelaExit(QObject*) {
    db::Query& it = detalhe_->Q_Item_Entrada;
    if (!emEdicao(it)) return;
    const bool todas = valorDe(it, "NUMERO_PARCELA_CIAP_BEM").toInt() == kParcelasAquisicao;
    DBValorOriginalCiap->setEnabled(!todas);
    PintaCampo(DBValorOriginalCiap, !todas);
    const core::Decimal credito = decimalDe(it, "VALOR_BASE_CIAP_BEM");
    if (todas)
        it.fieldByName("VALOR_ORIGINAL_CIAP_BEM").setAsDecimal(credito);
    else if (credito == decimalDe(it, "VALOR_ORIGINAL_CIAP_BEM"))
        // A transfer in fewer instalments needs its original value typed.
        it.fieldByName("VALOR_ORIGINAL_CIAP_BEM").setAsInteger(0);
}

void TF_Nota_Entrada_Detalhe_Item::bGerarParcelasClick(QObject*) {
    if (!CriaBens()) return;
    db::Query& it = detalhe_->Q_Item_Entrada;
    const int parcelas = valorDe(it, "NUMERO_PARCELA_CIAP_BEM").toInt();
    if (parcelas <= 0) {
        ui::Dialogs::messageDlg(QStringLiteral("O número de parcelas do CIAP deve ser informado. Por favor verifique!"),
                                ui::mtError, ui::mbOK);
        zelta::abort();
    }
    const core::Decimal credito = decimalDe(it, "VALOR_BASE_CIAP_BEM");
    if (valorDe(it, "VALOR_BASE_CIAP_BEM").isNull() || credito <= 0) {
        ui::Dialogs::messageDlg(QStringLiteral("O Valor Crédito do CIAP deve ser maior que zero. Por favor verifique!"),
                                ui::mtError, ui::mbOK);
        zelta::abort();
    }
    GravaItemPatrimonio();
    // A typed instalment value (a transfer) is kept; otherwise the credit over the count.
    if (valorParcela_.isZero() || edtValorParcela->isHidden())
        MostraValorParcela(credito.divided(core::Decimal(parcelas), 2, core::Rounding::HalfUp));
    db::Query gera(DataBaseName());
    gera.sql().setText(QStringLiteral("BEGIN ZELTA_MAT.PKG_ITEM_ENTRADA_BEM_CIAP.GERAR_PARCELA_ITEM_ENTRADA(:SEQUENCIAL_ITEM_ENTRADA, "
                                      ":NUMERO_PARCELAS, :VALOR_CREDITO, :VALOR_PARCELA); END;"));
    gera.paramByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")).setValue(valorDe(it, "SEQUENCIAL_ITEM_ENTRADA"));
    gera.paramByName(QStringLiteral("NUMERO_PARCELAS")).setValue(parcelas);
    gera.paramByName(QStringLiteral("VALOR_CREDITO")).setAsDecimal(credito);
    gera.paramByName(QStringLiteral("VALOR_PARCELA")).setAsDecimal(valorParcela_);
    {
        db::Transaction t(gera.database());
        gera.execSql();
        t.commit();
    }
    GravaItemPatrimonio();
    AbreCiap();
}

} // namespace zelta
