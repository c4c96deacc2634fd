#include "fiscalnotes/U_NotasFiscaisTributacaoDetalhe.h"

#include "fiscalnotes/RegrasNotaFiscalDetalhe.h"
#include "fiscalnotes/U_NotasFiscais.h"
#include "fiscalnotes/U_NotasFiscaisDetalhe.h"
#include "fiscalnotes/U_NotasFiscaisDetalhe_p.h"
#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_ZELTA.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Guard.h"

#include <QGridLayout>

namespace zelta {

namespace regras = regras_nota_saida;
using namespace notasfiscaisdetalhe;

namespace {
const int kCodigos[] = {1, 2, 3, 5};
}

TF_NotasFiscaisTributacaoDetalhe::TF_NotasFiscaisTributacaoDetalhe(TF_NotasFiscaisDetalhe* nota, QWidget* owner)
    : TF_DetailGrid5(owner), nota_(nota) {
    setObjectName(QStringLiteral("F_NotasFiscaisTributacaoDetalhe"));
    setCaption(QStringLiteral("Detalhe Tributação de Impostos"));
    db::DataSource* ds = &nota->DS_Tributacao_Saida;
    auto* painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("pnlTributacao"));
    auto* g = new QGridLayout(painel);
    const auto edicao = [&](const char* nome, const char* campo, int largura) {
        auto* e = new ui::DBEdit(QString::fromLatin1(nome), painel);
        e->setDataSource(ds);
        e->setDataField(QString::fromLatin1(campo));
        e->setMaximumWidth(largura);
        return e;
    };
    const auto texto = [&](const char* nome, const char* campo) {
        auto* t = new ui::DBText(QString::fromLatin1(nome), painel);
        t->setDataSource(ds);
        t->setDataField(QString::fromLatin1(campo));
        return t;
    };
    const auto botao = [&](const char* nome) {
        auto* b = new ui::SpeedButton(QString::fromLatin1(nome), QStringLiteral("..."), painel,
                                      QStringLiteral("Pesquisar (F3)"));
        b->setMaximumWidth(26);
        return b;
    };
    edtImposto = edicao("edtImposto", "CODIGO_TIPO_IMPOSTO", 60);
    btnImposto = botao("btnImposto");
    txtImposto = texto("txtImposto", "DESCRICAO_TIPO_IMPOSTO");
    edtNatureza = edicao("edtNatureza", "CODIGO_NATUREZA_OPERACAO", 60);
    btnNatureza = botao("btnNatureza");
    txtNatureza = texto("txtNatureza", "NOME");
    rgTipo = new ui::DBRadioGroup(QStringLiteral("rgTipo"), QStringLiteral("Tipo"), painel);
    rgTipo->setDataSource(ds);
    rgTipo->setDataField(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"));
    rgTipo->setItems({QStringLiteral("Tributado"), QStringLiteral("Isentas"), QStringLiteral("Outras"),
                      QStringLiteral("Substituição Tributária")},
                     {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("5")});
    lblBase = new QLabel(QStringLiteral("Base Cálculo"), painel);
    lblBase->setObjectName(QStringLiteral("lblBase"));
    edtBase = edicao("edtBase", "BASE_CALCULO", 120);
    edtAliquota = edicao("edtAliquota", "ALIQUOTA", 80);
    edtValor = edicao("edtValor", "IMPOSTO_DEBITADO", 120);
    edtAliquotaCorresp = edicao("edtAliquotaCorresp", "ALIQUOTA_ICMS_CORRESP", 80);
    memObservacoes = new ui::DBMemo(QStringLiteral("memObservacoes"), painel);
    memObservacoes->setDataSource(ds);
    memObservacoes->setDataField(QStringLiteral("OBSERVACOES"));
    g->addWidget(new QLabel(QStringLiteral("Imposto"), painel), 0, 0);
    g->addWidget(edtImposto, 0, 1);
    g->addWidget(btnImposto, 0, 2);
    g->addWidget(txtImposto, 0, 3, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Natureza Operação"), painel), 1, 0);
    g->addWidget(edtNatureza, 1, 1);
    g->addWidget(btnNatureza, 1, 2);
    g->addWidget(txtNatureza, 1, 3, 1, 3);
    g->addWidget(rgTipo, 2, 0, 1, 6);
    g->addWidget(lblBase, 3, 0);
    g->addWidget(edtBase, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Alíquota (%)"), painel), 3, 2);
    g->addWidget(edtAliquota, 3, 3);
    g->addWidget(new QLabel(QStringLiteral("Valor"), painel), 3, 4);
    g->addWidget(edtValor, 3, 5);
    g->addWidget(new QLabel(QStringLiteral("Alíquota Correspondente (%)"), painel), 4, 0, 1, 2);
    g->addWidget(edtAliquotaCorresp, 4, 3);
    g->addWidget(new QLabel(QStringLiteral("Observações"), painel), 5, 0);
    g->addWidget(memObservacoes, 5, 1, 1, 5);
    g->setColumnStretch(5, 1);
    ClientLayout()->addWidget(painel, 1);
    edtAliquotaCorresp->setEnabled(false);

    for (int codigo : kCodigos)
        if (QRadioButton* r = ItemTipo(codigo))
            connect(r, &QRadioButton::clicked, this, [this] { ui::runGuarded(this, [this] { rgTipoClick(rgTipo); }); });
    ui::bindExit(edtAliquota, this, &TF_NotasFiscaisTributacaoDetalhe::edtAliquotaExit);
    ui::bindExit(edtImposto, this, &TF_NotasFiscaisTributacaoDetalhe::edtImpostoExit);
    ui::bindExit(edtNatureza, this, &TF_NotasFiscaisTributacaoDetalhe::edtNaturezaExit);
    ui::bindClick(btnImposto, this, &TF_NotasFiscaisTributacaoDetalhe::btnImpostoClick);
    ui::bindClick(btnNatureza, this, &TF_NotasFiscaisTributacaoDetalhe::btnNaturezaClick);
    const std::pair<QWidget*, ui::SpeedButton*> kBuscas[] = {{edtNatureza, btnNatureza}, {edtImposto, btnImposto}};
    for (const auto& [edit, b] : kBuscas)
        ui::bindKeyDown(edit, this, [b = b](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && b->isEnabled()) ui::performClick(b);
        });
    B_Novo->hide();
    Novo1->setVisible(false);
    FirstTabField = edtNatureza;
    resize(620, 330);
    fireCreate();
}

QRadioButton* TF_NotasFiscaisTributacaoDetalhe::ItemTipo(int codigo) const {
    const QList<QRadioButton*> itens = rgTipo->findChildren<QRadioButton*>();
    for (int i = 0; i < int(std::size(kCodigos)) && i < itens.size(); ++i)
        if (kCodigos[i] == codigo) return itens[i];
    return nullptr;
}

int TF_NotasFiscaisTributacaoDetalhe::TipoSelecionado() const { return rgTipo->value().toInt(); }
int TF_NotasFiscaisTributacaoDetalhe::Imposto() const { return edtImposto->text().trimmed().toInt(); }

void TF_NotasFiscaisTributacaoDetalhe::Habilita(ui::DBEdit* edit, bool habilita, bool zera) {
    ui::applyLook(edit, habilita ? ui::Look::Editable : ui::Look::ReadOnly);
    edit->setEnabled(habilita);
    if (zera && MainTable) {
        db::Field& f = MainTable->fieldByName(edit->dataField());
        if (f.isNull() || f.asDecimal() != core::Decimal(0)) {
            if (MainTable->state() == db::State::Browse) MainTable->edit();
            f.setAsInteger(0);
        }
    }
}

void TF_NotasFiscaisTributacaoDetalhe::FormShow(QObject* sender) {
    FirstTabField = edtNatureza;
    TF_DetailGrid5::FormShow(sender);
    AplicaRegras();
}

void TF_NotasFiscaisTributacaoDetalhe::AplicaRegras() {
    const regras::CamposTributacao c = regras::CamposPorTributacao(TipoSelecionado());
    lblBase->setText(c.legendaBase);
    Habilita(edtAliquota, c.aliquota, false);
    Habilita(edtValor, c.valor, false);
    const int imposto = Imposto();
    if (imposto == 1 || imposto == 2) {
        edtAliquotaCorresp->setEnabled(regras::AliquotaCorrespondenteAberta(imposto, TipoSelecionado()));
    }
    // Only ICMS has tax substitution; a line marked so under another tax is shown as Tributado.
    QRadioButton* st = ItemTipo(regras::Substituicao);
    const bool outroImposto = !edtImposto->text().trimmed().isEmpty() && imposto != 1;
    st->setEnabled(!outroImposto);
    if (outroImposto && TipoSelecionado() == regras::Substituicao) {
        rgTipo->setItemIndex(0);
        if (MainTable && MainTable->state() != db::State::Browse)
            MainTable->fieldByName("CODIGO_TIPO_TRIBUTACAO").setAsInteger(regras::Tributado);
    }
}

void TF_NotasFiscaisTributacaoDetalhe::rgTipoClick(QObject*) {
    const int tipo = TipoSelecionado();
    // The line takes the choice at once, so the rules below and the rate's exit see it.
    if (MainTable && tipo > 0) {
        db::Field& campo = MainTable->fieldByName("CODIGO_TIPO_TRIBUTACAO");
        if (campo.asInteger() != tipo) {
            if (MainTable->state() == db::State::Browse) MainTable->edit();
            campo.setAsInteger(tipo);
        }
    }
    const QString imposto = edtImposto->text().trimmed();
    const bool corresp = (imposto == QLatin1String("1") || imposto == QLatin1String("2")) &&
                         regras::AliquotaCorrespondenteAberta(imposto.toInt(), tipo);
    edtAliquotaCorresp->setEnabled(corresp);
    if (!corresp && MainTable && !MainTable->fieldByName("ALIQUOTA_ICMS_CORRESP").isNull()) {
        if (MainTable->state() == db::State::Browse) MainTable->edit();
        MainTable->fieldByName("ALIQUOTA_ICMS_CORRESP").clear();
    }
    const regras::CamposTributacao c = regras::CamposPorTributacao(tipo);
    lblBase->setText(c.legendaBase);
    Habilita(edtValor, c.valor, c.zera);
    Habilita(edtAliquota, c.aliquota, c.zera);
}

void TF_NotasFiscaisTributacaoDetalhe::edtAliquotaExit(QObject*) {
    // A new line keeps what the clerk types; an existing one follows its rate.
    if (!MainTable || MainTable->state() != db::State::Edit) return;
    MainTable->fieldByName("IMPOSTO_DEBITADO")
        .setAsDecimal(regras::ValorPelaAliquota(TipoSelecionado(),
                                                MainTable->fieldByName("ALIQUOTA").asDecimal(),
                                                MainTable->fieldByName("BASE_CALCULO").asDecimal()));
}

void TF_NotasFiscaisTributacaoDetalhe::edtImpostoExit(QObject*) {
    if (!MainTable) return;
    db::Field& codigo = MainTable->fieldByName("CODIGO_TIPO_IMPOSTO");
    MainTable->fieldByName("DESCRICAO_TIPO_IMPOSTO")
        .setValue(codigo.isNull() ? QVariant()
                                  : BuscaValor(QStringLiteral("ZELTA_FIS.Tipo_Imposto"), QStringLiteral("Descricao"),
                                               QStringLiteral("CODIGO_TIPO_IMPOSTO"), QString(), codigo.value()));
    AplicaRegras();
}

void TF_NotasFiscaisTributacaoDetalhe::edtNaturezaExit(QObject*) {
    if (!MainTable) return;
    db::Field& cfop = MainTable->fieldByName("CODIGO_NATUREZA_OPERACAO");
    if (cfop.isNull()) return;
    MainTable->fieldByName("NOME")
        .setValue(BuscaValor(QStringLiteral("ZELTA_MAT.NATUREZA_OPERACAO"), QStringLiteral("NOME"),
                             QStringLiteral("CODIGO_NATUREZA_OPERACAO"), QString(), cfop.value()));
}

void TF_NotasFiscaisTributacaoDetalhe::btnNaturezaClick(QObject*) {
    // The kind of CFOP by where the recipient is: inside the company's state, abroad, or elsewhere.
    QString ufEmpresa, ufDestino;
    if (F_NotasFiscais && F_NotasFiscais->MainTable.active() && !F_NotasFiscais->MainTable.isEmpty()) {
        ufEmpresa = F_NotasFiscais->MainTable.fieldByName("UF_EMPRESA").asString();
        ufDestino = F_NotasFiscais->MainTable.fieldByName("ESTADO_CLIENTE").asString();
    }
    const QString tipo = ufEmpresa == ufDestino             ? QStringLiteral("DE")
                         : ufDestino != QLatin1String("EX") ? QStringLiteral("FE")
                                                            : QStringLiteral("EI");
    const QVariant v =
        F_PesquisaGlobal5->Open(QString::fromUtf8(kSqlPesquisaNatureza), {{QStringLiteral("TIPO_NATUREZA"), tipo}}, 2,
                                2, 1, pgWordSearch, QString());
    if (v.isNull() || !v.isValid()) return;
    if (MainTable->state() == db::State::Browse) MainTable->edit();
    MainTable->fieldByName("CODIGO_NATUREZA_OPERACAO").setValue(v);
    edtNaturezaExit(edtNatureza);
}

void TF_NotasFiscaisTributacaoDetalhe::btnImpostoClick(QObject*) {
    const double empresa =
        nota_->MainTable ? nota_->MainTable->fieldByName("CODIGO_EMPRESA").asFloat() : 0;
    const QVariant v =
        F_PesquisaGlobal5->Open(QString::fromUtf8(kSqlPesquisaImposto), {{QStringLiteral("CODIGO_EMPRESA"), empresa}},
                                1, 2, 1, pgSingle, QString());
    if (v.isNull() || !v.isValid()) return;
    if (MainTable->state() == db::State::Browse) MainTable->edit();
    MainTable->fieldByName("CODIGO_TIPO_IMPOSTO").setValue(v);
    edtImpostoExit(edtImposto);
}

void TF_NotasFiscaisTributacaoDetalhe::B_GravaClick(QObject* sender) {
    ExecutaOnExit();
    if (MainTable && (MainTable->updatesPending() || RegistroAlterado(MainTable))) nota_->alterou_tributacao = true;
    TF_DetailGrid5::B_GravaClick(sender);
}

} // namespace zelta
