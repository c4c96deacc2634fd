#include "receivables/U_Recebimento_Titulo_Conversao_Detalhe.h"

#include "frame/C_PesquisaGlobal.h"
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "platform/db/Query.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"

#include <QGridLayout>
#include <QLabel>

namespace zelta {

TF_Recebimento_Titulo_Conversao_Detalhe::TF_Recebimento_Titulo_Conversao_Detalhe(QWidget* owner, db::DataSource* ds)
    : TF_DetailGrid2(owner) {
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Conversao_Detalhe"));
    setCaption(QStringLiteral("Detalhe Título Destino"));
    auto edit = [&](const char* nome, const char* campo, int largura) {
        auto* e = LigaCampo(new ui::DBEdit(QString::fromLatin1(nome), this), ds, campo);
        e->setMaximumWidth(largura);
        return e;
    };
    auto texto = [&](const char* nome, const char* campo) {
        return LigaCampo(new ui::DBText(QString::fromLatin1(nome), this), ds, campo);
    };
    auto data = [&](const char* nome, const char* campo) {
        return LigaCampo(new ui::DBDateEdit(QString::fromLatin1(nome), this), ds, campo);
    };
    auto rotulo = [this](const QString& t) { return new QLabel(t, this); };
    auto* g = new QGridLayout;
    DBEdit_Numero = edit("DBEdit_Numero", "NUMERO_TITULO", 140);
    DBText_Chave = texto("DBText_Chave", "SEQUENCIAL_TITULO_RECEBER");
    g->addWidget(rotulo(QStringLiteral("Número")), 0, 0);
    g->addWidget(DBEdit_Numero, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Chave")), 0, 2);
    g->addWidget(DBText_Chave, 0, 3);
    DBText_Cliente = texto("DBText_Cliente", "CODIGO_CLIENTE");
    DBText_Cliente->setMaximumWidth(70);
    Label_Cliente = new QLabel(this);
    Label_Cliente->setObjectName(QStringLiteral("Label_Cliente"));
    Label_Cliente->setMinimumWidth(300);
    g->addWidget(rotulo(QStringLiteral("Cliente")), 1, 0);
    g->addWidget(LinhaControles(this, {DBText_Cliente, Label_Cliente}), 1, 1, 1, 3);
    Label_Empenho = new QLabel(QStringLiteral("Empenho"), this);
    Label_Empenho->setObjectName(QStringLiteral("Label_Empenho"));
    DBEdit_Empenho = edit("DBEdit_Empenho", "CODIGO_EMPENHO", 90);
    B_Empenho = BotaoPesquisa("B_Empenho", this);
    DBText_Empenho = texto("DBText_Empenho", "DESCRICAO_EMPENHO");
    g->addWidget(Label_Empenho, 2, 0);
    g->addWidget(LinhaControles(this, {DBEdit_Empenho, B_Empenho, DBText_Empenho}), 2, 1, 1, 3);
    DBEdit_Especie = edit("DBEdit_Especie", "CODIGO_ESPECIE", 60);
    B_Especie = BotaoPesquisa("B_Especie", this);
    DBText_Especie = texto("DBText_Especie", "DESCRICAO_ESPECIE_TITULO");
    g->addWidget(rotulo(QStringLiteral("Espécie")), 3, 0);
    g->addWidget(LinhaControles(this, {DBEdit_Especie, B_Especie, DBText_Especie}), 3, 1, 1, 3);
    DBEdit_Banco = edit("DBEdit_Banco", "CODIGO_BANCO", 60);
    DBText_Origem = texto("DBText_Origem", "ORIGEM");
    g->addWidget(rotulo(QStringLiteral("Banco")), 4, 0);
    g->addWidget(DBEdit_Banco, 4, 1);
    g->addWidget(rotulo(QStringLiteral("Origem")), 4, 2);
    g->addWidget(DBText_Origem, 4, 3);
    DBDateEdit_Emissao = data("DBDateEdit_Emissao", "DATA_EMISSAO");
    DBDateEdit_VencimentoOriginal = data("DBDateEdit_VencimentoOriginal", "DATA_VENCIMENTO_ORIGINAL");
    DBDateEdit_Vencimento = data("DBDateEdit_Vencimento", "DATA_VENCIMENTO");
    g->addWidget(rotulo(QStringLiteral("Emissão")), 5, 0);
    g->addWidget(DBDateEdit_Emissao, 5, 1);
    g->addWidget(rotulo(QStringLiteral("Vencimento Original")), 6, 0);
    g->addWidget(DBDateEdit_VencimentoOriginal, 6, 1);
    g->addWidget(rotulo(QStringLiteral("Vencimento")), 6, 2);
    g->addWidget(DBDateEdit_Vencimento, 6, 3);
    DBEdit_Valor = edit("DBEdit_Valor", "VALOR", 110);
    DBEdit_Multa = edit("DBEdit_Multa", "MULTA", 110);
    g->addWidget(rotulo(QStringLiteral("Valor")), 7, 0);
    g->addWidget(DBEdit_Valor, 7, 1);
    g->addWidget(rotulo(QStringLiteral("Multa")), 7, 2);
    g->addWidget(DBEdit_Multa, 7, 3);
    DBEdit_Mora = edit("DBEdit_Mora", "MORA_DIARIA", 110);
    DBEdit_Despesas = edit("DBEdit_Despesas", "DESPESAS", 110);
    g->addWidget(rotulo(QStringLiteral("Mora Diária")), 8, 0);
    g->addWidget(DBEdit_Mora, 8, 1);
    g->addWidget(rotulo(QStringLiteral("Despesas")), 8, 2);
    g->addWidget(DBEdit_Despesas, 8, 3);
    DBEdit_Desconto = edit("DBEdit_Desconto", "DESCONTO", 110);
    DBDateEdit_Desconto = data("DBDateEdit_Desconto", "DATA_DESCONTO");
    g->addWidget(rotulo(QStringLiteral("Desconto")), 9, 0);
    g->addWidget(DBEdit_Desconto, 9, 1);
    g->addWidget(rotulo(QStringLiteral("%  até")), 9, 2);
    g->addWidget(DBDateEdit_Desconto, 9, 3);
    DBMemo_Observacao = LigaCampo(new ui::DBMemo(QStringLiteral("DBMemo_Observacao"), this), ds, "OBSERVACAO");
    DBMemo_Observacao->setMaximumHeight(60);
    g->addWidget(rotulo(QStringLiteral("Observação")), 10, 0);
    g->addWidget(DBMemo_Observacao, 10, 1, 1, 3);
    ClientLayout()->addLayout(g);

    ui::bindExit(DBEdit_Especie, this, &TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit_EspecieExit);
    ui::bindExit(DBEdit_Empenho, this, &TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit_EmpenhoExit);
    ui::bindExit(DBDateEdit_VencimentoOriginal, this,
                 &TF_Recebimento_Titulo_Conversao_Detalhe::DBDateEdit_VencimentoOriginalExit);
    ui::bindClick(B_Especie, this, &TF_Recebimento_Titulo_Conversao_Detalhe::B_EspecieClick);
    ui::bindClick(B_Empenho, this, &TF_Recebimento_Titulo_Conversao_Detalhe::B_EmpenhoClick);
    const std::pair<ui::DBEdit*, ui::SpeedButton*> f3[] = {{DBEdit_Especie, B_Especie}, {DBEdit_Empenho, B_Empenho}};
    for (const auto& [e, b] : f3)
        ui::ControlEvents::of(e)->onKeyDown = [b = b](int& key, Qt::KeyboardModifiers) {
            if (key != Qt::Key_F3 || !b->isEnabled()) return;
            key = 0;
            ui::performClick(b);
        };
    resize(620, 440);
    fireCreate();
}

bool TF_Recebimento_Titulo_Conversao_Detalhe::Inserindo() const {
    return MainTable && MainTable->state() == db::State::Insert;
}

void TF_Recebimento_Titulo_Conversao_Detalhe::FormShow(QObject* sender) {
    FirstTabField = DBEdit_Numero;
    TF_DetailGrid2::FormShow(sender);
    plano_contas_unificado = LeConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    Label_Empenho->setText(plano_contas_unificado != 0 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    if (MainTable) Label_Cliente->setText(MainTable->fieldByName("RAZAO_SOCIAL_CLIENTE").asString());
    HabilitaControle(DBDateEdit_Vencimento, true);
}

void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit_EspecieExit() {
    if (!MainTable) return;
    MainTable->fieldByName("DESCRICAO_ESPECIE_TITULO")
        .setValue(BuscaValor(QStringLiteral("ZELTA_FIN.ESPECIE_TITULO"), QStringLiteral("DESCRICAO"),
                             QStringLiteral("CODIGO_ESPECIE"), QString(),
                             MainTable->fieldByName("CODIGO_ESPECIE").asString().trimmed()));
}

void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit_EmpenhoExit() {
    if (!MainTable || MainTable->fieldByName("CODIGO_EMPENHO").isNull()) return;
    MainTable->fieldByName("DESCRICAO_EMPENHO")
        .setValue(BuscaValor(QStringLiteral("ZELTA_GER.EMPENHO"), QStringLiteral("DESCRICAO"),
                             QStringLiteral("CODIGO_EMPENHO"), QString(),
                             MainTable->fieldByName("CODIGO_EMPENHO").value()));
}

void TF_Recebimento_Titulo_Conversao_Detalhe::DBDateEdit_VencimentoOriginalExit() {
    // A new title falls due on its original date.
    if (!Inserindo()) return;
    MainTable->fieldByName("DATA_VENCIMENTO").setValue(MainTable->fieldByName("DATA_VENCIMENTO_ORIGINAL").value());
    HabilitaControle(DBDateEdit_Vencimento, false);
}

void TF_Recebimento_Titulo_Conversao_Detalhe::B_EspecieClick() {
    if (!MainTable) return;
    if (!F_PesquisaGlobal) F_PesquisaGlobal = new TF_PesquisaGlobal(nullptr);
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query.close();
    p.Query.sql().setText(
        QStringLiteral("SELECT DESCRICAO \"Descrição\", CODIGO_ESPECIE \"Código\""
                       "  FROM ZELTA_FIN.ESPECIE_TITULO ORDER BY DESCRICAO"));
    p.ResultField = 2;
    p.WordSearch = false;
    const QVariant v = p.Open();
    if (v.isNull()) return;
    if (MainTable->state() == db::State::Browse) MainTable->edit();
    MainTable->fieldByName("CODIGO_ESPECIE").setValue(v);
    DBEdit_EspecieExit();
}

void TF_Recebimento_Titulo_Conversao_Detalhe::B_EmpenhoClick() {
    if (!MainTable) return;
    if (!F_PesquisaGlobal) F_PesquisaGlobal = new TF_PesquisaGlobal(nullptr);
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query.close();
    p.Query.sql().setText(QStringLiteral(
        "SELECT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código\" FROM ZELTA_GER.EMPENHO E,"
        " ZELTA_GER.GRUPO_EMPENHO G WHERE G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND G.TIPO IN ('R', 'I')"
        " AND UPPER(E.DESCRICAO) LIKE :wordsearch ORDER BY E.CODIGO_EMPENHO"));
    p.ResultField = 2;
    p.WordSearch = true;
    const QVariant v = p.Open();
    if (v.isNull()) return;
    if (MainTable->state() == db::State::Browse) MainTable->edit();
    MainTable->fieldByName("CODIGO_EMPENHO").setValue(v);
    DBEdit_EmpenhoExit();
}

void TF_Recebimento_Titulo_Conversao_Detalhe::Grava() {
    // The title joins the conversion's cache; the conversion's OK writes it.
    ExecutaOnExit();
    if (MainTable && (MainTable->state() == db::State::Edit || MainTable->state() == db::State::Insert))
        MainTable->post();
}

void TF_Recebimento_Titulo_Conversao_Detalhe::B_GravaClick(QObject*) {
    Grava();
    close();
}

void TF_Recebimento_Titulo_Conversao_Detalhe::FormClose(QObject*, ui::CloseAction&) {
    // A title left unsaved is not kept.
    if (MainTable && (MainTable->state() == db::State::Edit || MainTable->state() == db::State::Insert))
        MainTable->cancel();
}

} // namespace zelta
