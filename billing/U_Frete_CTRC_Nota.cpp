#include "billing/U_Frete_CTRC_Nota.h"

#include "billing/U_Fretes_CTRC.h"
#include "billing/U_Fretes_CTRC_Detalhe.h"
#include "billing/U_Fretes_CTRC_Regras.h"
#include "billing/PesquisaFrete.h"
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "platform/core/Exception.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QButtonGroup>

#include <QFormLayout>
#include <QLabel>

namespace zelta {

namespace {

const std::pair<const char*, const char*> kCampos[] = {
    {"NUMERO_DOCUMENTO", "Nota Saída / Documento"},
    {"CHAVE_ACESSO_NFE", "Chave Acesso NFe"},
    {"DATA_EMISSAO", "Data Emissão"},
    {"CODIGO_NATUREZA_OPERACAO", "CFOP"},
    {"SERIE", "Série"},
    {"BASE_CALCULO_ICMS", "BC Cálculo ICMS"},
    {"VALOR_ICMS", "ICMS"},
    {"BASE_CALCULO_ICMS_ST", "BC Cálculo ICMS ST"},
    {"VALOR_ICMS_ST", "ICMS ST"},
    {"VALOR_PRODUTOS", "Total Produtos"},
    {"VALOR_TOTAL_NF", "Total NF"},
};

// The own invoice of the bill's company with that number, and its key.
const char* const kSqlNotaPropria =
    R"(SELECT /*PRG# 5130*/ NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA, NF.CHAVE_ACESSO, NS.SERIE, NS.DATA_EMISSAO,
       NS.VALOR_TOTAL
  FROM ZELTA_MAT.NOTA_SAIDA NS, ZELTA_NFE.NOTA_FISCAL NF
 WHERE NF.ID_NOTA_FISCAL (+) = NS.ID_NOTA_FISCAL
   AND /*FILTRO*/
 ORDER BY NS.SEQUENCIAL_NOTA_SAIDA)";

} // namespace

TF_Frete_CTRC_Nota::TF_Frete_CTRC_Nota(TF_Fretes_CTRC_Detalhe* frete) : TF_DetailGrid2(frete), frete_(frete) {
    setObjectName(QStringLiteral("F_Frete_CTRC_Nota"));
    setCaption(QStringLiteral("Frete CTRC - Notas Fiscais Transportadas"));
    MainTable = &frete_->Q_FreteCTRCNota;
    auto* painel = new QWidget(this);
    auto* f = new QFormLayout(painel);
    checkNotaPropria =
        new ui::DBCheckBox(QStringLiteral("checkNotaPropria"), QStringLiteral("Nota Fiscal Própria"), painel);
    checkNotaPropria->valueChecked = QStringLiteral("1");
    checkNotaPropria->valueUnchecked = QStringLiteral("0");
    checkNotaPropria->setDataSource(&frete_->DS_FreteCTRCNota);
    checkNotaPropria->setDataField(QStringLiteral("NOTA_FISCAL_PROPRIA"));
    f->addRow(checkNotaPropria);
    cxDBRadioGroup1 = new ui::DBRadioGroup(QStringLiteral("cxDBRadioGroup1"), QStringLiteral("  Espécie  "), painel);
    cxDBRadioGroup1->setItems({QStringLiteral("NFe"), QStringLiteral("NF Modelo 1A")},
                              {QStringLiteral("55"), QStringLiteral("1A")});
    cxDBRadioGroup1->setDataSource(&frete_->DS_FreteCTRCNota);
    cxDBRadioGroup1->setDataField(QStringLiteral("MODELO_NF"));
    f->insertRow(0, cxDBRadioGroup1);
    for (const auto& [campo, titulo] : kCampos) {
        auto* e = new ui::DBEdit(QStringLiteral("DB_") + QString::fromLatin1(campo), painel);
        e->setDataSource(&frete_->DS_FreteCTRCNota);
        e->setDataField(QString::fromLatin1(campo));
        campos.insert(QString::fromLatin1(campo), e);
        if (qstrcmp(campo, "NUMERO_DOCUMENTO") != 0) {
            f->addRow(QString::fromUtf8(titulo), e);
            continue;
        }
        // The own invoice is searched among the company's authorised NF-e (F3 in the number).
        b_nota_saida = BotaoPesquisa("b_nota_saida", painel);
        b_nota_saida->setToolTip(QStringLiteral("Pesquisa a Nota Saída (F3)"));
        pesquisafrete::LigaF3(e, b_nota_saida);
        f->addRow(QString::fromUtf8(titulo), LinhaControles(painel, {e, b_nota_saida}));
    }
    lblChave = new QLabel(painel);
    lblChave->setObjectName(QStringLiteral("lblChave"));
    f->addRow(QStringLiteral("Chave"), lblChave);
    ClientLayout()->addWidget(painel, 1);
    FirstTabField = campos.value(QStringLiteral("NUMERO_DOCUMENTO"));
    ui::ControlEvents::of(campos.value(QStringLiteral("NUMERO_DOCUMENTO")))->onExit = [this] { DBEdit1Exit(); };
    // Only the clerk's choice clears the values; showing a row only lays the panels out.
    if (auto* grupo = cxDBRadioGroup1->findChild<QButtonGroup*>())
        connect(grupo, &QButtonGroup::idClicked, this,
                [this](int) { ui::runGuarded(this, [this] { cxDBRadioGroup1PropertiesChange(); }); });
    connect(checkNotaPropria, &QCheckBox::clicked, this,
            [this] { ui::runGuarded(this, [this] { checkNotaPropriaPropertiesChange(); }); });
    ui::bindClick(b_nota_saida, this, [this](QObject*) { b_nota_saidaClick(); });
    db::Query& q = frete_->Q_FreteCTRCNota;
    q.afterInsert = [this](db::DataSet& d) {
        d.fieldByName("MODELO_NF").setValue(QStringLiteral("55"));
        d.fieldByName("NOTA_FISCAL_PROPRIA").setValue(1);
        d.fieldByName("ID_FRETE_CTRC_NOTA")
            .setValue(ProximoValorSequence(QStringLiteral("ZELTA_PEC.SQ_FRETE_CTRC_NOTA")));
        d.fieldByName("ID_FRETE_CTRC")
            .setValue(frete_->MainTable->fieldByName("ID_FRETE_CTRC").value());
    };
    q.beforePost = [this](db::DataSet& d) { BeforePost(d); };
}

TF_Frete_CTRC_Nota::~TF_Frete_CTRC_Nota() {
    frete_->Q_FreteCTRCNota.afterInsert = nullptr;
    frete_->Q_FreteCTRCNota.beforePost = nullptr;
}

void TF_Frete_CTRC_Nota::FormShow(QObject* sender) {
    TF_DetailGrid2::FormShow(sender);
    AplicaModelo();
}

void TF_Frete_CTRC_Nota::AplicaModelo() {
    const bool papel = MainTable->fieldByName("MODELO_NF").asString() == QLatin1String("1A");
    resize(width(), papel ? 300 : 200);
    checkNotaPropria->setVisible(!papel);
    for (const char* c : {"DATA_EMISSAO", "CODIGO_NATUREZA_OPERACAO", "SERIE", "BASE_CALCULO_ICMS", "VALOR_ICMS",
                          "BASE_CALCULO_ICMS_ST", "VALOR_ICMS_ST", "VALOR_PRODUTOS", "VALOR_TOTAL_NF"})
        campos.value(QString::fromLatin1(c))->setEnabled(papel);
    // An own NF-e is searched by its number; another issuer's is typed by its key.
    const bool propria = !papel && checkNotaPropria->isChecked();
    b_nota_saida->setVisible(propria);
    campos.value(QStringLiteral("CHAVE_ACESSO_NFE"))->setEnabled(!papel && !propria);
}

void TF_Frete_CTRC_Nota::cxDBRadioGroup1PropertiesChange() {
    AplicaModelo();
    LimparCampos();
}

void TF_Frete_CTRC_Nota::checkNotaPropriaPropertiesChange() { AplicaModelo(); }

void TF_Frete_CTRC_Nota::LimparCampos() {
    db::DataSet& d = *MainTable;
    if (d.state() == db::State::Browse) return;
    for (const char* c : {"DATA_EMISSAO", "CODIGO_NATUREZA_OPERACAO", "NUMERO_DOCUMENTO", "SEQUENCIAL_NOTA_SAIDA",
                          "CHAVE_ACESSO_NFE", "SERIE", "BASE_CALCULO_ICMS", "VALOR_ICMS", "BASE_CALCULO_ICMS_ST",
                          "VALOR_ICMS_ST", "VALOR_PRODUTOS", "VALOR_TOTAL_NF"})
        d.fieldByName(c).clear();
    lblChave->clear();
}

void TF_Frete_CTRC_Nota::b_nota_saidaClick() {
    // The company's authorised (or contingency) NF-e, by the bill's company.
    const QVariant sequencial = pesquisafrete::Pesquisa(
        QStringLiteral("SELECT /*PRG# 5130*/ NF.NUMERO_DOCUMENTO \"Nota Saida\", NF.SERIE \"Série\", "
                       "       NS.DATA_EMISSAO \"Data Emissão\", NF.CHAVE_ACESSO \"Chave de Acesso\", "
                       "       NS.SEQUENCIAL_NOTA_SAIDA \"Sequencial\" "
                       "  FROM ZELTA_NFE.NOTA_FISCAL NF, ZELTA_MAT.NOTA_SAIDA NS "
                       " WHERE NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL AND (NF.SITUACAO = 'A' OR NF.FORMA_EMISSAO = 2) "
                       "   AND NS.CODIGO_EMPRESA = %1 ORDER BY NF.NUMERO_DOCUMENTO DESC")
            .arg(frete_->MainTable->fieldByName("CODIGO_EMPRESA").asInteger()),
        5, 1);
    campos.value(QStringLiteral("NUMERO_DOCUMENTO"))->setFocus();
    if (sequencial.isNull()) return;
    if (MainTable->state() == db::State::Browse) Altera();
    EscolheNotaSaida(sequencial);
}

void TF_Frete_CTRC_Nota::EscolheNotaSaida(const QVariant& sequencial) {
    db::Query q(DataBaseName());
    q.sql().setText(QString::fromLatin1(kSqlNotaPropria)
                        .replace(QStringLiteral("/*FILTRO*/"), QStringLiteral("NS.SEQUENCIAL_NOTA_SAIDA = :S")));
    q.paramByName(QStringLiteral("S")).setValue(sequencial);
    q.open();
    db::DataSet& d = *MainTable;
    if (q.isEmpty()) return;
    d.fieldByName("SEQUENCIAL_NOTA_SAIDA").setValue(q.fields().value(0)->value());
    d.fieldByName("NUMERO_DOCUMENTO").setValue(q.fields().value(1)->value());
    d.fieldByName("CHAVE_ACESSO_NFE").setValue(q.fields().value(2)->value());
    d.fieldByName("SERIE").setValue(q.fields().value(3)->value());
    d.fieldByName("DATA_EMISSAO").setValue(q.fields().value(4)->value());
    d.fieldByName("VALOR_TOTAL_NF").setValue(q.fields().value(5)->value());
    lblChave->setText(q.fields().value(2)->asString());
}

void TF_Frete_CTRC_Nota::DBEdit1Exit() {
    db::DataSet& d = *MainTable;
    if (d.fieldByName("MODELO_NF").asString() != QLatin1String("55") ||
        d.fieldByName("NOTA_FISCAL_PROPRIA").asInteger() != 1)
        return;
    const QString texto = d.fieldByName("NUMERO_DOCUMENTO").asString().trimmed();
    bool ok = false;
    const qlonglong numero = texto.toLongLong(&ok);
    if (!ok) throw Exception(QStringLiteral("'%1' não é um número de nota válido!").arg(texto));
    // The invoice of the bill's company, not the first of that number anywhere.
    const QVariant empresa = frete_->MainTable->fieldByName("CODIGO_EMPRESA").value();
    const QVariant sequencial =
        db::Query::scalar(QStringLiteral("SELECT MIN(SEQUENCIAL_NOTA_SAIDA) FROM ZELTA_MAT.NOTA_SAIDA "
                                         " WHERE NOTA_SAIDA = :N AND CODIGO_EMPRESA = :E"),
                          {{QStringLiteral("N"), numero}, {QStringLiteral("E"), empresa}});
    if (sequencial.isNull() || !sequencial.isValid()) {
        d.fieldByName("SEQUENCIAL_NOTA_SAIDA").clear();
        d.fieldByName("CHAVE_ACESSO_NFE").clear();
        lblChave->clear();
        return;
    }
    EscolheNotaSaida(sequencial);
}

void TF_Frete_CTRC_Nota::BeforePost(db::DataSet& d) {
    const QString modelo = d.fieldByName("MODELO_NF").asString();
    if (modelo == QLatin1String("1A")) d.fieldByName("NOTA_FISCAL_PROPRIA").setValue(0);
    const QString existente =
        db::Query::scalar(QStringLiteral("SELECT MODELO_NF FROM ZELTA_PEC.FRETE_CTRC_NOTA WHERE ID_FRETE_CTRC = :F "
                                         " ORDER BY ID_FRETE_CTRC_NOTA"),
                          {{QStringLiteral("F"), d.fieldByName("ID_FRETE_CTRC").value()}})
            .toString();
    const QString recusa = fretectrc::RecusaModelo(existente, modelo);
    if (!recusa.isEmpty()) {
        ui::Dialogs::messageDlg(recusa, ui::mtError, ui::mbOK);
        zelta::abort();
    }
}

} // namespace zelta
