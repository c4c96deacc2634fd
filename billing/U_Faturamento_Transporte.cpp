// Billing window, load tab, transport data of the working load: carrier,
// vehicle (with its registered crew and plate), driver and delivery men,
// each code showing its name and refusing inactive ones, each with its
// lookup (F3 too).
#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_p.h"

#include "billing/PesquisaFrete.h"
#include "frame/C_JanelaModelo.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ToolBar.h"

#include <QGridLayout>
#include <QLabel>

namespace zelta {

using namespace faturamento;

namespace {

bool editando(const db::DataSet& d) { return d.state() == db::State::Edit || d.state() == db::State::Insert; }

// The employees' messages, by code column.
struct Funcao {
    const char* codigo;
    const char* nome;
    const char* mensagem;
};
const Funcao kFuncoes[] = {
    {"CODIGO_MOTORISTA", "MOTORISTA_NOME",
     "Atenção! Esse Motorista encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
    {"CODIGO_ENTREGADOR", "ENTREGADOR_NOME",
     "Atenção! Esse Entregador 1 encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
    {"CODIGO_ENTREGADOR2", "ENTREGADOR_NOME2",
     "Atenção! Esse Entregador 2 encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
};

const Funcao& funcao(const char* codigo) {
    for (const Funcao& f : kFuncoes)
        if (qstrcmp(f.codigo, codigo) == 0) return f;
    return kFuncoes[0];
}

} // namespace

void TF_Faturamento::montaTransporte(QWidget* aba) {
    auto* grade = new QGridLayout(aba);
    DBEdit1 = new ui::DBEdit(QStringLiteral("DBEdit1"), aba);
    cmbUF = new ui::DBLookupComboBox(QStringLiteral("cmbUF"), aba);
    cmbUF->setListSource(&DS_UF);
    cmbUF->keyField = QStringLiteral("UF");
    cmbUF->listField = QStringLiteral("UF");
    grade->addWidget(new QLabel(QStringLiteral("Placa"), aba), 0, 0);
    grade->addWidget(DBEdit1, 0, 1);
    grade->addWidget(cmbUF, 0, 2);
    DBEdit1->setDataSource(&DS_RomaneioTMP);
    DBEdit1->setDataField(QStringLiteral("PLACA_VEICULO"));
    ui::connect(DBEdit1, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper()) DBEdit1->setText(t.toUpper());
    });
    cmbUF->setDataSource(&DS_RomaneioTMP);
    cmbUF->setDataField(QStringLiteral("UF_PLACA"));
    struct Caixa {
        const char* titulo;
        ui::DBEdit* TF_Faturamento::*caixa;
        const char* nomeCaixa;
        const char* campo;
        ui::DBText* TF_Faturamento::*texto;
        const char* nomeTexto;
        const char* campoTexto;
        ui::SpeedButton* TF_Faturamento::*botao;
        const char* nomeBotao;
        void (TF_Faturamento::*saida)(QObject*);
    };
    static const Caixa caixas[] = {
        {"Transportadora", &TF_Faturamento::DBEdit2, "DBEdit2", "SEQUENCIAL_TRANSPORTADORA", &TF_Faturamento::DBText5,
         "DBText5", "RAZAO_SOCIAL", &TF_Faturamento::b_transportadora, "b_transportadora",
         &TF_Faturamento::DBEdit2Exit},
        {"Veículo", &TF_Faturamento::DBEdit7, "DBEdit7", "CODIGO_VEICULO", &TF_Faturamento::DBText4, "DBText4",
         "VEICULO_DESCRICAO", &TF_Faturamento::b_veiculo, "b_veiculo", &TF_Faturamento::DBEdit7Exit},
        {"Motorista", &TF_Faturamento::DBEdit8, "DBEdit8", "CODIGO_MOTORISTA", &TF_Faturamento::DBText6, "DBText6",
         "MOTORISTA_NOME", &TF_Faturamento::b_motorista, "b_motorista", &TF_Faturamento::DBEdit8Exit},
        {"Entregador 1", &TF_Faturamento::DBEdit9, "DBEdit9", "CODIGO_ENTREGADOR", &TF_Faturamento::DBText10,
         "DBText10", "ENTREGADOR_NOME", &TF_Faturamento::b_entregador, "b_entregador", &TF_Faturamento::DBEdit9Exit},
        {"Entregador 2", &TF_Faturamento::DBE_Entregador2, "DBE_Entregador2", "CODIGO_ENTREGADOR2",
         &TF_Faturamento::DBText13, "DBText13", "ENTREGADOR_NOME2", &TF_Faturamento::b_entregador2, "b_entregador2",
         &TF_Faturamento::DBE_Entregador2Exit},
    };
    int linha = 1;
    for (const Caixa& c : caixas) {
        auto* caixa = new ui::DBEdit(QString::fromLatin1(c.nomeCaixa), aba);
        caixa->setDataSource(&DS_RomaneioTMP);
        caixa->setDataField(QString::fromLatin1(c.campo));
        caixa->setMaximumWidth(90);
        auto* texto = new ui::DBText(QString::fromLatin1(c.nomeTexto), aba);
        texto->setDataSource(&DS_RomaneioTMP);
        texto->setDataField(QString::fromLatin1(c.campoTexto));
        auto* botao = new ui::SpeedButton(QString::fromLatin1(c.nomeBotao), QStringLiteral("..."), aba);
        this->*(c.caixa) = caixa;
        this->*(c.texto) = texto;
        this->*(c.botao) = botao;
        grade->addWidget(new QLabel(QString::fromUtf8(c.titulo), aba), linha, 0);
        grade->addWidget(caixa, linha, 1);
        grade->addWidget(botao, linha, 2);
        grade->addWidget(texto, linha, 3);
        ++linha;
        ui::bindExit(caixa, this, c.saida);
        pesquisafrete::LigaF3(caixa, botao);
        const char* campo = c.campo;
        ui::bindClick(botao, this, [this, campo, caixa](QObject*) { PesquisaTransporte(campo, caixa); });
    }
    grade->setColumnStretch(3, 1);
    grade->setRowStretch(linha, 1);
}

QStringList TF_Faturamento::codigosTransporteRecusados() const {
    QStringList mensagens;
    for (auto it = transporteRecusado_.cbegin(); it != transporteRecusado_.cend(); ++it) mensagens << it.value();
    return mensagens;
}

void TF_Faturamento::DBEdit2Exit(QObject*) {
    db::DataSet& d = Q_RomaneioTMP;
    if (!editando(d)) return;
    transporteRecusado_.remove(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"));
    if (d.fieldByName("SEQUENCIAL_TRANSPORTADORA").isNull()) {
        d.fieldByName("RAZAO_SOCIAL").clear();
        d.fieldByName("ID_CTE_PEDIDO").clear();
        return;
    }
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT /*PRG# 4405*/ RAZAO_SOCIAL, ID_ENTIDADE FROM ZELTA_VEN.TRANSPORTADORA "
                          " WHERE CODIGO_TRANSPORTADORA = :CODIGO"),
           {{QStringLiteral("CODIGO"), d.fieldByName("SEQUENCIAL_TRANSPORTADORA").value()}});
    if (q.isEmpty()) {
        d.fieldByName("RAZAO_SOCIAL").clear();
        d.fieldByName("ID_CTE_PEDIDO").clear();
        return;
    }
    d.fieldByName("RAZAO_SOCIAL").setValue(q.fieldByName("RAZAO_SOCIAL").value());
    if (EntidadeAtiva(q.fieldByName("ID_ENTIDADE").asFloat()) == 0) {
        const QString texto = QStringLiteral(
            "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ");
        transporteRecusado_.insert(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), texto);
        ui::Dialogs::messageDlg(texto, ui::mtError, ui::mbOK);
        zelta::abort();
    }
}

void TF_Faturamento::SaiFuncionario(const char* codigo, const char* nome, const char* mensagem) {
    db::DataSet& d = Q_RomaneioTMP;
    if (!editando(d)) return;
    transporteRecusado_.remove(QString::fromLatin1(codigo));
    db::Query q(DataBaseName());
    q.open(QStringLiteral(
               "SELECT /*PRG# 4405*/ NOME, ID_ENTIDADE FROM ZELTA_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = :CODIGO"),
           {{QStringLiteral("CODIGO"), d.fieldByName(codigo).value()}});
    const QString achado = q.isEmpty() ? QString() : q.fieldByName("NOME").asString();
    if (d.fieldByName(nome).asString() != achado) d.fieldByName(nome).setAsString(achado);
    if (achado.isEmpty() || EntidadeAtiva(q.fieldByName("ID_ENTIDADE").asFloat()) != 0) return;
    const QString texto = QString::fromUtf8(mensagem);
    transporteRecusado_.insert(QString::fromLatin1(codigo), texto);
    ui::Dialogs::messageDlg(texto, ui::mtError, ui::mbOK);
    zelta::abort();
}

void TF_Faturamento::DBEdit8Exit(QObject*) {
    const Funcao& f = funcao("CODIGO_MOTORISTA");
    SaiFuncionario(f.codigo, f.nome, f.mensagem);
}
void TF_Faturamento::DBEdit9Exit(QObject*) {
    const Funcao& f = funcao("CODIGO_ENTREGADOR");
    SaiFuncionario(f.codigo, f.nome, f.mensagem);
}
void TF_Faturamento::DBE_Entregador2Exit(QObject*) {
    const Funcao& f = funcao("CODIGO_ENTREGADOR2");
    SaiFuncionario(f.codigo, f.nome, f.mensagem);
}

void TF_Faturamento::DBEdit7Exit(QObject*) {
    db::DataSet& d = Q_RomaneioTMP;
    if (!editando(d)) return;
    db::Field& codigo = d.fieldByName("CODIGO_VEICULO");
    if (codigo.isNull()) {
        transporteRecusado_.remove(QStringLiteral("CODIGO_VEICULO"));
        d.fieldByName("VEICULO_DESCRICAO").clear();
        return;
    }
    const double veiculo = codigo.asFloat();
    if (veiculo != vCodigoVeiculoOld) {
        vCodigoVeiculoOld = veiculo;
        transporteRecusado_.remove(QStringLiteral("CODIGO_VEICULO"));
        db::Query q(DataBaseName());
        q.open(
            QStringLiteral(
                "SELECT /*PRG# 4405*/ SUBSTR(ZELTA_FRO.DESCRICAO_EQUIPAMENTO(CODIGO_EQUIPAMENTO), 1, 30) DESCRICAO, "
                "       CAPACIDADE_CARGA, ATIVO_INATIVO FROM ZELTA_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = :CODIGO"),
            {{QStringLiteral("CODIGO"), veiculo}});
        const auto recusa = [this](const QString& texto) {
            // The same code read again must be checked again, not taken as read.
            vCodigoVeiculoOld = 0;
            transporteRecusado_.insert(QStringLiteral("CODIGO_VEICULO"), texto);
            ui::Dialogs::messageDlg(texto, ui::mtWarning, ui::mbOK);
            zelta::abort();
        };
        if (q.isEmpty()) recusa(QStringLiteral("Atenção! Veículo não localizado. Verifique!"));
        if (q.fieldByName("ATIVO_INATIVO").asString() != QLatin1String("A"))
            recusa(QStringLiteral("Atenção! Veículo encontra-se Inativo no sistema. Verifique!"));
        d.fieldByName("VEICULO_DESCRICAO").setValue(q.fieldByName("DESCRICAO").value());
        d.fieldByName("CAPACIDADE_CARGA").setValue(q.fieldByName("CAPACIDADE_CARGA").value());
        if (PodeReceberFoco(DBEdit8)) DBEdit8->setFocus();
    }
    if (!d.fieldByName("CODIGO_MOTORISTA").isNull() || !d.fieldByName("CODIGO_ENTREGADOR").isNull()) return;

    // The crew registered for the vehicle fills an empty crew, and its plate an empty plate.
    db::Query equipe(DataBaseName());
    equipe.open(QStringLiteral(
                    "SELECT /*PRG# 4405*/ NVL(PE.CODIGO_MOTORISTA, 0) CODIGO_MOTORISTA, M.NOME MOTORISTA_NOME, "
                    "       NVL(PE.CODIGO_ENTREGADOR, 0) CODIGO_ENTREGADOR, E.NOME ENTREGADOR_NOME, "
                    "       NVL(EQ.PLACA_CARRETA, EQ.PLACA) PLACA, EQ.UF_PLACA "
                    "  FROM ZELTA_FRO.EQUIPAMENTO EQ "
                    "  LEFT JOIN ZELTA_VEN.PARAMETRO_EQUIPAMENTO PE ON PE.CODIGO_EQUIPAMENTO = EQ.CODIGO_EQUIPAMENTO "
                    "  LEFT JOIN ZELTA_RH.FUNCIONARIO M ON M.CODIGO_FUNCIONARIO = PE.CODIGO_MOTORISTA "
                    "  LEFT JOIN ZELTA_RH.FUNCIONARIO E ON E.CODIGO_FUNCIONARIO = PE.CODIGO_ENTREGADOR "
                    " WHERE EQ.CODIGO_EQUIPAMENTO = :CODIGO"),
                {{QStringLiteral("CODIGO"), veiculo}});
    const double motorista = equipe.isEmpty() ? 0 : equipe.fieldByName("CODIGO_MOTORISTA").asFloat();
    const double entregador = equipe.isEmpty() ? 0 : equipe.fieldByName("CODIGO_ENTREGADOR").asFloat();
    if (motorista > 0 && entregador == 0) {
        d.fieldByName("CODIGO_MOTORISTA").setAsFloat(motorista);
        DBEdit8Exit(DBEdit8);
        d.fieldByName("CODIGO_ENTREGADOR").clear();
        DBEdit9Exit(DBEdit9);
        d.fieldByName("ENTREGADOR_NOME").clear();
    } else if (motorista != 0 || entregador != 0) {
        d.fieldByName("CODIGO_MOTORISTA").setAsFloat(motorista);
        DBEdit8Exit(DBEdit8);
        d.fieldByName("CODIGO_ENTREGADOR").setAsFloat(entregador);
        DBEdit9Exit(DBEdit9);
    } else {
        for (const char* c : {"CODIGO_MOTORISTA", "CODIGO_ENTREGADOR", "MOTORISTA_NOME", "ENTREGADOR_NOME"})
            d.fieldByName(c).clear();
    }
    if (d.fieldByName("PLACA_VEICULO").asString().trimmed().isEmpty() && !equipe.isEmpty()) {
        d.fieldByName("PLACA_VEICULO").setValue(equipe.fieldByName("PLACA").value());
        d.fieldByName("UF_PLACA").setValue(equipe.fieldByName("UF_PLACA").value());
    }
}

// The lookups of the transport boxes: the value chosen goes to the code and
// runs the box's exit.
void TF_Faturamento::PesquisaTransporte(const char* campo, QWidget* caixa) {
    db::DataSet& d = Q_RomaneioTMP;
    if (!d.active() || d.isEmpty()) return;
    if (!editando(d)) d.edit();
    if (PodeReceberFoco(caixa)) caixa->setFocus();
    const QString c = QString::fromLatin1(campo);
    QVariant valor;
    if (c == QLatin1String("SEQUENCIAL_TRANSPORTADORA")) {
        valor = pesquisafrete::PesquisaPalavra(
            QStringLiteral("SELECT /*PRG# 4405*/ T.RAZAO_SOCIAL \"Razão Social\", T.CODIGO_TRANSPORTADORA \"Código\" "
                           "  FROM ZELTA_VEN.TRANSPORTADORA T, ZELTA_VEN.ENTIDADE E "
                           " WHERE E.ID_ENTIDADE = T.ID_ENTIDADE AND T.RAZAO_SOCIAL LIKE :WordSearch ORDER BY 1"),
            2);
    } else if (c == QLatin1String("CODIGO_VEICULO")) {
        valor = pesquisafrete::Pesquisa(
            QStringLiteral(
                "SELECT /*PRG# 4405*/ SUBSTR(ZELTA_FRO.DESCRICAO_EQUIPAMENTO(EQ.CODIGO_EQUIPAMENTO), 1, 30) "
                "       \"Descrição\", EQ.CODIGO_EQUIPAMENTO \"Código\", REPLACE(EQ.PLACA, '-', ' ') \"Placa\", "
                "       M.NOME \"Motorista\" "
                "  FROM ZELTA_FRO.EQUIPAMENTO EQ "
                "  LEFT JOIN ZELTA_VEN.PARAMETRO_EQUIPAMENTO PE ON PE.CODIGO_EQUIPAMENTO = EQ.CODIGO_EQUIPAMENTO "
                "  LEFT JOIN ZELTA_RH.FUNCIONARIO M ON M.CODIGO_FUNCIONARIO = PE.CODIGO_MOTORISTA "
                " WHERE EQ.ATIVO_INATIVO = 'A' ORDER BY 1"),
            2, 1);
    } else {
        valor = pesquisafrete::PesquisaPalavra(
            QStringLiteral("SELECT /*PRG# 4405*/ F.NOME \"Nome\", F.CODIGO_FUNCIONARIO \"Código\" "
                           "  FROM ZELTA_RH.FUNCIONARIO F, ZELTA_VEN.ENTIDADE E "
                           " WHERE E.ID_ENTIDADE = F.ID_ENTIDADE AND F.NOME LIKE :WordSearch ORDER BY 1"),
            2);
    }
    if (valor.isNull()) return;
    d.fieldByName(campo).setValue(valor);
    if (ui::ControlEvents* eventos = ui::ControlEvents::of(caixa); eventos->onExitDirect) eventos->onExitDirect();
}

} // namespace zelta
