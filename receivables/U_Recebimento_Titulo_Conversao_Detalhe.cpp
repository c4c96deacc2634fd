#include "receivables/U_Recebimento_Titulo_Conversao_Detalhe.h"

#include "frame/C_PesquisaGlobal.h"
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "platform/db/Query.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"

#include <QGridLayout>
#include <algorithm>
#include <QLabel>

namespace zelta {

// The agent's name as the new titles list it: its first 40 characters.
QVariant NomeAgente(const QVariant& codigo) {
    return db::Query::scalar(
        QStringLiteral("SELECT SUBSTR(ZELTA_FIN.DESCRICAO_REPRESENTANTE(NVL(:CODIGO, 0)), 1, 40) FROM DUAL"),
        {{QStringLiteral("CODIGO"), codigo}});
}

namespace {

// Amounts of a title show with its currency's mask.
void AplicaMascaraIndice(db::DataSet& d) {
    const QString mascara =
        BuscaValor(QStringLiteral("ZELTA_FIN.INDICE"), QStringLiteral("MASCARA"), QStringLiteral("CODIGO_INDICE"),
                   QString(), d.fieldByName("CODIGO_INDICE").value())
            .toString();
    if (mascara.trimmed().isEmpty()) return;
    for (const char* c : {"VALOR", "MULTA", "DESPESAS"})
        d.fieldByName(QString::fromLatin1(c)).setDisplayFormat(mascara);
}

} // namespace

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
    B_Banco = BotaoPesquisa("B_Banco", this);
    Label_Banco = new QLabel(this);
    Label_Banco->setObjectName(QStringLiteral("Label_Banco"));
    DBText_Origem = texto("DBText_Origem", "ORIGEM");
    g->addWidget(rotulo(QStringLiteral("Banco")), 4, 0);
    g->addWidget(LinhaControles(this, {DBEdit_Banco, B_Banco, Label_Banco}), 4, 1);
    g->addWidget(rotulo(QStringLiteral("Origem")), 4, 2);
    g->addWidget(DBText_Origem, 4, 3);
    DBEdit_Empresa = edit("DBEdit_Empresa", "CODIGO_EMPRESA", 50);
    B_Empresa = BotaoPesquisa("B_Empresa", this);
    Label_Empresa = new QLabel(this);
    Label_Empresa->setObjectName(QStringLiteral("Label_Empresa"));
    DBEdit_Local = edit("DBEdit_Local", "CODIGO_EMPRESA_LOCAL", 50);
    B_Local = BotaoPesquisa("B_Local", this);
    DBText_Local = texto("DBText_Local", "RAZAO_SOCIAL_EMPRESA_ORIGEM");
    g->addWidget(rotulo(QStringLiteral("Empresa")), 11, 0);
    g->addWidget(LinhaControles(this, {DBEdit_Empresa, B_Empresa, Label_Empresa}), 11, 1);
    g->addWidget(rotulo(QStringLiteral("Local")), 11, 2);
    g->addWidget(LinhaControles(this, {DBEdit_Local, B_Local, DBText_Local}), 11, 3);
    DBEdit_Agente = edit("DBEdit_Agente", "CODIGO_REPRESENTANTE", 60);
    B_Agente = BotaoPesquisa("B_Agente", this);
    DBText_Agente = texto("DBText_Agente", "RAZAO_SOCIAL_REPRESENTANTE");
    DBEdit_EspecieCobranca = edit("DBEdit_EspecieCobranca", "ID_ESPECIE_COBRANCA", 50);
    B_EspecieCobranca = BotaoPesquisa("B_EspecieCobranca", this);
    DBText_EspecieCobranca = texto("DBText_EspecieCobranca", "DESCRICAO_ESPECIE_COBRANCA");
    g->addWidget(rotulo(QStringLiteral("Agente")), 12, 0);
    g->addWidget(LinhaControles(this, {DBEdit_Agente, B_Agente, DBText_Agente}), 12, 1);
    g->addWidget(rotulo(QStringLiteral("Espécie Cobrança")), 12, 2);
    g->addWidget(LinhaControles(this, {DBEdit_EspecieCobranca, B_EspecieCobranca, DBText_EspecieCobranca}), 12, 3);
    DBEdit_Moeda = edit("DBEdit_Moeda", "CODIGO_INDICE", 50);
    B_Moeda = BotaoPesquisa("B_Moeda", this);
    DBText_Moeda = texto("DBText_Moeda", "DESCRICAO_INDICE");
    g->addWidget(rotulo(QStringLiteral("Moeda")), 13, 0);
    g->addWidget(LinhaControles(this, {DBEdit_Moeda, B_Moeda, DBText_Moeda}), 13, 1);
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
    ui::bindExit(DBEdit_Empresa, this, &TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit_EmpresaExit);
    ui::bindExit(DBEdit_Local, this, &TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit_LocalExit);
    ui::bindExit(DBEdit_Agente, this, &TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit_AgenteExit);
    ui::bindExit(DBEdit_EspecieCobranca, this, &TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit_EspecieCobrancaExit);
    ui::bindExit(DBEdit_Banco, this, &TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit_BancoExit);
    ui::bindExit(DBEdit_Moeda, this, &TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit_MoedaExit);
    const QString empresas = QStringLiteral(
        "SELECT RAZAO_SOCIAL \"Empresa\", CODIGO_EMPRESA \"Código\" FROM ZELTA_FIS.EMPRESA"
        " WHERE ZELTA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1 AND UPPER(RAZAO_SOCIAL) LIKE :wordsearch"
        " ORDER BY CODIGO_EMPRESA");
    ui::bindClick(B_Empresa, this, [this, empresas] { Pesquisa("CODIGO_EMPRESA", empresas, 2, true); });
    ui::bindClick(B_Local, this, [this, empresas] { Pesquisa("CODIGO_EMPRESA_LOCAL", empresas, 2, true); });
    ui::bindClick(B_Agente, this, [this] {
        Pesquisa("CODIGO_REPRESENTANTE",
                 QStringLiteral("SELECT NVL(RAZAO_SOCIAL, NOME) \"Razão Social\", CODIGO_REPRESENTANTE \"Código\""
                                "  FROM ZELTA_FIN.REPRESENTANTE WHERE UPPER(NVL(RAZAO_SOCIAL, NOME)) LIKE :wordsearch"
                                " ORDER BY 1"),
                 2, true);
    });
    ui::bindClick(B_EspecieCobranca, this, [this] {
        Pesquisa("ID_ESPECIE_COBRANCA",
                 QStringLiteral("SELECT ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\""
                                "  FROM ZELTA_FIN.ESPECIE_COBRANCA WHERE UPPER(DESCRICAO) LIKE :wordsearch"
                                " ORDER BY ID_ESPECIE_COBRANCA"),
                 1, true);
    });
    ui::bindClick(B_Banco, this, [this] {
        Pesquisa("CODIGO_BANCO",
                 QStringLiteral("SELECT NOME \"Nome\", CODIGO_BANCO \"Código\" FROM ZELTA_FIN.BANCO"
                                " WHERE UPPER(NOME) LIKE :wordsearch ORDER BY CODIGO_BANCO"),
                 2, true);
    });
    ui::bindClick(B_Moeda, this, [this] {
        Pesquisa("CODIGO_INDICE",
                 QStringLiteral("SELECT DESCRICAO \"Descricao\", CODIGO_INDICE \"Código\" FROM ZELTA_FIN.INDICE"
                                " ORDER BY CODIGO_INDICE"),
                 2, false);
    });
    const std::pair<ui::DBEdit*, ui::SpeedButton*> f3[] = {
        {DBEdit_Especie, B_Especie}, {DBEdit_Empenho, B_Empenho}, {DBEdit_Empresa, B_Empresa},
        {DBEdit_Local, B_Local},     {DBEdit_Agente, B_Agente},   {DBEdit_EspecieCobranca, B_EspecieCobranca},
        {DBEdit_Banco, B_Banco},     {DBEdit_Moeda, B_Moeda}};
    for (const auto& [e, b] : f3)
        ui::ControlEvents::of(e)->onKeyDown = [b = b](int& key, Qt::KeyboardModifiers) {
            if (key != Qt::Key_F3 || !b->isEnabled()) return;
            key = 0;
            ui::performClick(b);
        };
    resize(760, 520);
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
    DBEdit_EmpresaExit();
    DBEdit_BancoExit();
    if (MainTable) AplicaMascaraIndice(*MainTable);
}

void TF_Recebimento_Titulo_Conversao_Detalhe::Pesquisa(const char* campo, const QString& sql, int resultado,
                                                       bool palavra) {
    if (!MainTable) return;
    if (!F_PesquisaGlobal) F_PesquisaGlobal = new TF_PesquisaGlobal(nullptr);
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query.close();
    p.Query.sql().setText(sql);
    p.ResultField = resultado;
    p.WordSearch = palavra;
    const QVariant v = p.Open();
    if (v.isNull()) return;
    if (MainTable->state() == db::State::Browse) MainTable->edit();
    MainTable->fieldByName(QString::fromLatin1(campo)).setValue(v);
    const QString c = QString::fromLatin1(campo);
    if (c == u"CODIGO_EMPRESA")
        DBEdit_EmpresaExit();
    else if (c == u"CODIGO_EMPRESA_LOCAL")
        DBEdit_LocalExit();
    else if (c == u"CODIGO_REPRESENTANTE")
        DBEdit_AgenteExit();
    else if (c == u"ID_ESPECIE_COBRANCA")
        DBEdit_EspecieCobrancaExit();
    else if (c == u"CODIGO_BANCO")
        DBEdit_BancoExit();
    else if (c == u"CODIGO_INDICE")
        DBEdit_MoedaExit();
}

void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit_EmpresaExit() {
    if (!MainTable) return;
    Label_Empresa->setText(BuscaValor(QStringLiteral("ZELTA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                                      QStringLiteral("CODIGO_EMPRESA"), QString(),
                                      MainTable->fieldByName("CODIGO_EMPRESA").value())
                               .toString());
}

void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit_LocalExit() {
    if (!MainTable || MainTable->state() == db::State::Browse) return;
    MainTable->fieldByName("RAZAO_SOCIAL_EMPRESA_ORIGEM")
        .setValue(BuscaValor(QStringLiteral("ZELTA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                             QStringLiteral("CODIGO_EMPRESA"), QString(),
                             MainTable->fieldByName("CODIGO_EMPRESA_LOCAL").value()));
}

void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit_AgenteExit() {
    if (!MainTable || MainTable->state() == db::State::Browse) return;
    MainTable->fieldByName("RAZAO_SOCIAL_REPRESENTANTE")
        .setValue(NomeAgente(MainTable->fieldByName("CODIGO_REPRESENTANTE").value()));
}

void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit_EspecieCobrancaExit() {
    if (!MainTable || MainTable->fieldByName("ID_ESPECIE_COBRANCA").isNull()) return;
    if (MainTable->state() == db::State::Browse) return;
    MainTable->fieldByName("DESCRICAO_ESPECIE_COBRANCA")
        .setValue(BuscaValor(QStringLiteral("ZELTA_FIN.ESPECIE_COBRANCA"), QStringLiteral("DESCRICAO"),
                             QStringLiteral("ID_ESPECIE_COBRANCA"), QString(),
                             MainTable->fieldByName("ID_ESPECIE_COBRANCA").value()));
}

void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit_BancoExit() {
    if (!MainTable) return;
    const QVariant banco = MainTable->fieldByName("CODIGO_BANCO").value();
    const QString texto = banco.toString().trimmed();
    // The bank number the conversion writes is "." until one is chosen.
    const bool numero =
        !texto.isEmpty() && std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.isDigit(); });
    Label_Banco->setText(numero ? BuscaValor(QStringLiteral("ZELTA_FIN.BANCO"), QStringLiteral("NOME"),
                                             QStringLiteral("CODIGO_BANCO"), QString(), texto)
                                      .toString()
                                : QString());
}

void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit_MoedaExit() {
    if (!MainTable) return;
    if (MainTable->state() != db::State::Browse)
        MainTable->fieldByName("DESCRICAO_INDICE")
            .setValue(BuscaValor(QStringLiteral("ZELTA_FIN.INDICE"), QStringLiteral("DESCRICAO"),
                                 QStringLiteral("CODIGO_INDICE"), QString(),
                                 MainTable->fieldByName("CODIGO_INDICE").value()));
    AplicaMascaraIndice(*MainTable);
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
