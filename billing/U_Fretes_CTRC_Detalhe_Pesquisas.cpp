// The freight-bill editor's lookups (each button's search, F3 in its field)
// and the exits that describe the chosen codes: consignee, carrier, driver,
// rural properties, plate state and the cities; and the keeping line of the
// transported goods.
#include "billing/PesquisaFrete.h"
#include "billing/U_Fretes_CTRC.h"
#include "billing/U_Fretes_CTRC_Detalhe.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ToolBar.h"

#include <QLabel>

namespace zelta {

namespace {

const char* const kSqlCidades =
    "SELECT /*PRG# 5129*/ CODIGO_CIDADE \"Código\", NOME \"Cidade\", UF \"UF\" FROM ZELTA_FIN.CIDADE ORDER BY 2";

// One lookup button: the field it fills, the column of the chosen row, the
// column searched first, the word-search form instead of the dialog, and the
// exit that follows (run also when nothing was chosen when `sempre`).
struct PesquisaTela {
    const char* botao;
    const char* campo;
    int resultado;
    int padrao;
    bool palavra;
    void (TF_Fretes_CTRC_Detalhe::*saida)();
    bool sempre;
};
const PesquisaTela kPesquisas[] = {
    {"b_Entidade_Remetente", "ID_ENTIDADE_REMETENTE", 1, 2, false, &TF_Fretes_CTRC_Detalhe::RemetenteExit, false},
    {"b_Entidade_Destinatario", "ID_ENTIDADE_DESTINATARIO", 1, 2, false, &TF_Fretes_CTRC_Detalhe::DestinatarioExit,
     false},
    {"b_entidadeConsignatario", "ID_ENTIDADE_CONSIGNATARIO", 1, 2, false, &TF_Fretes_CTRC_Detalhe::ConsignatarioExit,
     false},
    {"b_Cidade_Veiculo", "ID_CIDADE_PLACA", 1, 2, false, &TF_Fretes_CTRC_Detalhe::CidadePlacaExit, false},
    {"b_Cidade_Coleta", "ID_CIDADE_COLETA", 1, 2, false, &TF_Fretes_CTRC_Detalhe::CidadeColetaExit, false},
    {"b_Cidade_Entrega", "ID_CIDADE_ENTREGA", 1, 2, false, &TF_Fretes_CTRC_Detalhe::CidadeEntregaExit, false},
    {"B_NaturezaCarga", "ID_NATUREZA_CARGA", 1, 2, false, &TF_Fretes_CTRC_Detalhe::NaturezaCargaExit, false},
    {"B_Cidade_Destino", "ID_PRECO_FRETE", 1, 2, false, &TF_Fretes_CTRC_Detalhe::PrecoFreteExit, false},
    {"bPesquisaSituacao", "SITUACAO_TRIBUTACAO_ICMS", 2, 1, false, &TF_Fretes_CTRC_Detalhe::SituacaoTributariaExit,
     true},
    {"b_buscaCFOP", "CODIGO_NATUREZA_OPERACAO", 2, 1, false, nullptr, false},
    {"b_veiculo", "CODIGO_VEICULO", 2, 1, false, &TF_Fretes_CTRC_Detalhe::VeiculoExit, false},
    {"b_Motorista", "CODIGO_MOTORISTA", 1, 2, false, &TF_Fretes_CTRC_Detalhe::MotoristaExit, false},
    {"SpeedButton6", "ID_VIAGEM_TRANSPORTADORA", 1, 4, false, nullptr, false},
    {"b_transportadora", "TRANSPORTADORA", 2, 1, true, &TF_Fretes_CTRC_Detalhe::TransportadoraExit, false},
    {"SpeedButton3", "UF_PLACA_V", 1, 2, true, &TF_Fretes_CTRC_Detalhe::UfPlacaExit, false},
    {"B_PropriedadeRemet", "ID_PROPRIEDADE_REMETENTE", 4, 1, false, &TF_Fretes_CTRC_Detalhe::PropriedadeRemetenteExit,
     false},
    {"B_PropriedadeDest", "ID_PROPRIEDADE_DESTINATARIO", 4, 1, false,
     &TF_Fretes_CTRC_Detalhe::PropriedadeDestinatarioExit, false},
};

// The list of a lookup button; only numbers of the bill enter the text.
QString SqlPesquisa(const QString& botao, int empresa, qint64 remetente, qint64 destinatario) {
    const auto propriedades = [](qint64 entidade) {
        return QStringLiteral(
                   "SELECT /*PRG# 5129*/ P.DESCRICAO \"Propriedade\", C.NOME \"Cidade\", C.UF \"UF\", "
                   "       P.ID_PROPRIEDADE_RURAL \"Código\" "
                   "  FROM ZELTA_PEC.PROPRIEDADE_RURAL P, ZELTA_FIN.CEP CE, ZELTA_FIN.CIDADE C "
                   " WHERE P.ID_ENTIDADE = %1 AND CE.CEP (+) = P.CEP "
                   "   AND C.CODIGO_CIDADE (+) = CE.CODIGO_CIDADE ORDER BY 1, 2")
            .arg(entidade);
    };
    if (botao.startsWith(QLatin1String("b_Entidade")) || botao == QLatin1String("b_entidadeConsignatario"))
        return pesquisafrete::SqlEntidades(QStringLiteral("/*PRG# 5129*/"));
    if (botao.startsWith(QLatin1String("b_Cidade"))) return QString::fromUtf8(kSqlCidades);
    if (botao == QLatin1String("B_NaturezaCarga"))
        return pesquisafrete::SqlNaturezasCarga(QStringLiteral("/*PRG# 5129*/"));
    if (botao == QLatin1String("B_Cidade_Destino"))
        return pesquisafrete::SqlPrecosFrete(QStringLiteral("/*PRG# 5129*/"), empresa);
    if (botao == QLatin1String("bPesquisaSituacao"))
        return QStringLiteral(
            "SELECT /*PRG# 5129*/ DESCRICAO \"descrição\", CODIGO_SITUACAO_TRIBUTARIA \"Código\" "
            "  FROM ZELTA_FIS.SITUACAO_TRIBUTARIA ORDER BY DESCRICAO");
    if (botao == QLatin1String("b_buscaCFOP"))
        return QStringLiteral(
            "SELECT /*PRG# 5129*/ NOME \"Nome\", CODIGO_NATUREZA_OPERACAO \"Código\" "
            "  FROM ZELTA_MAT.NATUREZA_OPERACAO WHERE OPERACAO = 'S' ORDER BY NOME");
    if (botao == QLatin1String("b_veiculo"))
        return QStringLiteral(
            "SELECT DISTINCT /*PRG # 4233*/ SUBSTR(ZELTA_FRO.DESCRICAO_EQUIPAMENTO(E.CODIGO_EQUIPAMENTO), "
            "1, 30) \"Descrição\", E.CODIGO_EQUIPAMENTO \"Código\", E.NUMERO_PLACA \"Placa\" "
            "  FROM ZELTA_FRO.EQUIPAMENTO E ORDER BY 2");
    if (botao == QLatin1String("b_Motorista"))
        return QStringLiteral(
            "SELECT /*PRG# 5129*/ CODIGO_FUNCIONARIO \"Código\", NOME \"Motorista\" "
            "  FROM ZELTA_RH.FUNCIONARIO ORDER BY NOME");
    if (botao == QLatin1String("SpeedButton6"))
        return QStringLiteral(
            "SELECT /*PRG# 5129*/ V.ID_VIAGEM_TRANSPORTADORA \"Código\", V.CODIGO_EMPRESA \"Empresa\", "
            "       V.DATA \"Data\", V.PLACA_VEICULO \"Placa Veículo\", F.NOME \"Motorista\" "
            "  FROM ZELTA_VEN.VIAGEM_TRANSPORTADORA V, ZELTA_RH.FUNCIONARIO F "
            " WHERE F.CODIGO_FUNCIONARIO (+) = V.CODIGO_MOTORISTA ORDER BY V.DATA DESC");
    if (botao == QLatin1String("b_transportadora"))
        return QStringLiteral(
            "SELECT /*PRG# 5129*/ RAZAO_SOCIAL \"Razão Social\", CODIGO_TRANSPORTADORA \"Código\" "
            "  FROM ZELTA_VEN.TRANSPORTADORA WHERE UPPER(RAZAO_SOCIAL) LIKE :WordSearch "
            " ORDER BY RAZAO_SOCIAL");
    if (botao == QLatin1String("SpeedButton3"))
        return QStringLiteral(
            "SELECT /*PRG# 5129*/ UF \"UF\", NOME \"Estado\" FROM ZELTA_MAT.ESTADO "
            " WHERE UPPER(NOME) LIKE :WordSearch ORDER BY NOME");
    if (botao == QLatin1String("B_PropriedadeRemet")) return propriedades(remetente);
    if (botao == QLatin1String("B_PropriedadeDest")) return propriedades(destinatario);
    return QString();
}

bool vazio(const db::Field& f) { return f.isNull() || f.asString().trimmed().isEmpty(); }

} // namespace

bool TF_Fretes_CTRC_Detalhe::editando() const { return lista_->Q_Fretes.state() != db::State::Browse; }

void TF_Fretes_CTRC_Detalhe::LigaPesquisas() {
    for (const PesquisaTela& p : kPesquisas) {
        const QString botao = QString::fromLatin1(p.botao);
        ui::bindClick(botoes.value(botao), this, [this, botao](QObject*) { Pesquisa(botao); });
    }
}

void TF_Fretes_CTRC_Detalhe::Pesquisa(const QString& botao) {
    const auto* p = std::find_if(std::begin(kPesquisas), std::end(kPesquisas),
                                 [&botao](const PesquisaTela& x) { return botao == QLatin1String(x.botao); });
    if (p == std::end(kPesquisas)) return;
    const auto numero = [this](const char* c) { return static_cast<qint64>(campo(c).asDecimal().toInt64()); };
    const QString sql =
        SqlPesquisa(botao, lista_->empresa(), numero("ID_ENTIDADE_REMETENTE"), numero("ID_ENTIDADE_DESTINATARIO"));
    campos.value(QString::fromLatin1(p->campo))->setFocus();
    const QVariant escolhido = p->palavra ? pesquisafrete::PesquisaPalavra(sql, p->resultado)
                                          : pesquisafrete::Pesquisa(sql, p->resultado, p->padrao);
    if (!escolhido.isNull()) {
        if (!editando()) Altera();
        campo(p->campo).setValue(escolhido);
    }
    if (p->saida && (!escolhido.isNull() || p->sempre)) (this->*(p->saida))();
}

void TF_Fretes_CTRC_Detalhe::ConsignatarioExit() {
    if (!editando()) return;
    db::Query e(DataBaseName());
    e.sql().setText(
        QStringLiteral("SELECT NOME, TRIM(ENDERECO || ' ' || NUMERO) ENDERECO, CIDADE, UF, CPF_CNPJ, "
                       "       RG_INSCRICAO FROM ZELTA_VEN.ENTIDADE WHERE ID_ENTIDADE = :E"));
    db::Field& consignatario = campo("ID_ENTIDADE_CONSIGNATARIO");
    e.paramByName(QStringLiteral("E")).setValue(consignatario.value());
    e.open();
    const auto valor = [&e](const char* c) { return e.isEmpty() ? QVariant() : e.fieldByName(c).value(); };
    campo("NOME_CONSIGNATARIO").setValue(valor("NOME"));
    campo("CPF_CNPJ_CONSIGNATARIO").setValue(valor("CPF_CNPJ"));
    campo("RG_INSC_CONSIGNATARIO").setValue(valor("RG_INSCRICAO"));
    const bool novo =
        lista_->Q_Fretes.state() == db::State::Insert || consignatario.value() != consignatario.oldValue();
    if (!novo || e.isEmpty()) return;
    campo("ENDERECO_CONSIGNATARIO").setValue(valor("ENDERECO"));
    campo("CIDADE_CONSIGNATARIO").setValue(valor("CIDADE"));
    campo("UF_CONSIGNATARIO").setValue(valor("UF"));
}

void TF_Fretes_CTRC_Detalhe::TransportadoraExit() {
    if (!editando()) return;
    campo("RAZAO_SOCIAL_TRANSPORTADORA")
        .setValue(db::Query::scalar(QStringLiteral("SELECT RAZAO_SOCIAL FROM ZELTA_VEN.TRANSPORTADORA "
                                                   " WHERE CODIGO_TRANSPORTADORA = :T"),
                                    {{QStringLiteral("T"), campo("TRANSPORTADORA").value()}}));
}

void TF_Fretes_CTRC_Detalhe::MotoristaExit() {
    if (!editando()) return;
    campo("NOME_MOTORISTA")
        .setValue(
            db::Query::scalar(QStringLiteral("SELECT NOME FROM ZELTA_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = :M"),
                              {{QStringLiteral("M"), campo("CODIGO_MOTORISTA").value()}}));
}

void TF_Fretes_CTRC_Detalhe::RuralRemetenteClick() { MostraRural(true, true); }
void TF_Fretes_CTRC_Detalhe::RuralDestinatarioClick() { MostraRural(false, true); }

void TF_Fretes_CTRC_Detalhe::MostraRural(bool remetente, bool limpa) {
    const char* id = remetente ? "ID_PROPRIEDADE_REMETENTE" : "ID_PROPRIEDADE_DESTINATARIO";
    const bool marcado = (remetente ? cbRuralRemetente : cbRuralDestinatario)->isChecked();
    campos.value(QString::fromLatin1(id))->setVisible(marcado);
    botoes.value(remetente ? QStringLiteral("B_PropriedadeRemet") : QStringLiteral("B_PropriedadeDest"))
        ->setVisible(marcado);
    if (marcado || !limpa || !editando() || campo(id).isNull()) return;
    campo(id).clear();
    // Without the property the party's own data show again.
    if (remetente) RemetenteExit();
}

bool TF_Fretes_CTRC_Detalhe::MostraPropriedade(const QVariant& id, bool remetente) {
    db::Query& p = lista_->Q_PropriedadeRural;
    p.close();
    p.paramByName(QStringLiteral("Propriedade")).setValue(id);
    p.open();
    if (p.isEmpty()) return false;
    const auto texto = [&p](const char* c) { return p.fieldByName(c).asString(); };
    if (remetente) {
        lblEnderecoRemetente->setText(texto("Propriedade"));
        lblCidadeRemetente->setText(texto("Cidade"));
        lblUfRemetente->setText(texto("UF"));
        lblCnpjRemetente->setText(texto("CPF"));
        lblIeRemetente->setText(texto("Inscricao"));
    } else {
        lblCnpjDestinatario->setText(texto("CPF"));
        lblIeDestinatario->setText(texto("Inscricao"));
    }
    return true;
}

void TF_Fretes_CTRC_Detalhe::PropriedadeRemetenteExit() {
    if (!vazio(campo("ID_PROPRIEDADE_REMETENTE"))) MostraPropriedade(campo("ID_PROPRIEDADE_REMETENTE").value(), true);
}

void TF_Fretes_CTRC_Detalhe::PropriedadeDestinatarioExit() {
    db::Field& id = campo("ID_PROPRIEDADE_DESTINATARIO");
    if (vazio(id) || !MostraPropriedade(id.value(), false) || !editando()) return;
    if (lista_->Q_Fretes.state() != db::State::Insert && id.value() == id.oldValue()) return;
    const db::Query& p = lista_->Q_PropriedadeRural;
    campo("ENDERECO_DESTINATARIO").setValue(p.fieldByName("Propriedade").value());
    campo("CIDADE_DESTINATARIO").setValue(p.fieldByName("Cidade").value());
    campo("UF_DESTINATARIO").setValue(p.fieldByName("UF").value());
}

void TF_Fretes_CTRC_Detalhe::UfPlacaExit() {
    const db::Field& uf = campo("UF_PLACA_V");
    if (vazio(uf)) return;
    const QVariant nome = db::Query::scalar(QStringLiteral("SELECT NOME FROM ZELTA_MAT.ESTADO WHERE UF = :U"),
                                            {{QStringLiteral("U"), uf.asString().trimmed().toUpper()}});
    if (nome.isValid() && !nome.isNull()) return;
    ui::Dialogs::messageDlg(
        QStringLiteral("Unidade de Federação não localizada! Verifique se foi informada corretamente."),
        ui::mtInformation, ui::mbOK);
    campos.value(QStringLiteral("UF_PLACA_V"))->setFocus();
}

namespace {
// The name and state of a city code into the row's description columns.
void DescreveCidade(db::DataSet& d, const char* codigo, const char* cidade, const char* uf) {
    if (d.state() == db::State::Browse) return;
    db::Query c(DataBaseName());
    c.sql().setText(QStringLiteral("SELECT NOME, UF FROM ZELTA_FIN.CIDADE WHERE CODIGO_CIDADE = :C"));
    c.paramByName(QStringLiteral("C")).setValue(d.fieldByName(codigo).value());
    c.open();
    d.fieldByName(cidade).setValue(c.isEmpty() ? QVariant() : c.fields().value(0)->value());
    d.fieldByName(uf).setValue(c.isEmpty() ? QVariant() : c.fields().value(1)->value());
}
} // namespace

void TF_Fretes_CTRC_Detalhe::CidadePlacaExit() {
    if (!vazio(campo("ID_CIDADE_PLACA")))
        DescreveCidade(lista_->Q_Fretes, "ID_CIDADE_PLACA", "CIDADE_PLACA", "UF_PLACA");
}
void TF_Fretes_CTRC_Detalhe::CidadeColetaExit() {
    DescreveCidade(lista_->Q_Fretes, "ID_CIDADE_COLETA", "CIDADE_COLETA", "UF_COLETA");
}
void TF_Fretes_CTRC_Detalhe::CidadeEntregaExit() {
    DescreveCidade(lista_->Q_Fretes, "ID_CIDADE_ENTREGA", "CIDADE_ENTREGA", "UF_ENTREGA");
}

void TF_Fretes_CTRC_Detalhe::B_CondicoesEspeciaisClick() {
    if (!editando()) Altera();
    // The products of the bill's own invoice of that number: its company only,
    // as another company's invoice of the same number carries other goods.
    db::Query q(DataBaseName());
    q.sql().setText(QStringLiteral(
        "SELECT /*PRG# 5129*/ DISTINCT TRIM(T.DESCRICAO) DESCRICAO "
        "  FROM ZELTA_MAT.NOTA_SAIDA N, ZELTA_VEN.ITEM_SAIDA_PRODUTO I, ZELTA_VEN.PRODUTO P, "
        "       ZELTA_VEN.TIPO_CONSERVACAO T "
        " WHERE N.NOTA_SAIDA = :NOTA AND N.CODIGO_EMPRESA = :EMPRESA "
        "   AND I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
        "   AND T.CODIGO_TIPO_CONSERVACAO = P.CODIGO_TIPO_CONSERVACAO "
        "   AND TRIM(T.DESCRICAO) IN ('RESFRIADO', 'CONGELADO') ORDER BY 1"));
    q.paramByName(QStringLiteral("NOTA")).setValue(campo("NOTA_SAIDA_TRANSPORTADA").value());
    q.paramByName(QStringLiteral("EMPRESA")).setValue(lista_->empresa());
    q.open();
    QString linha;
    if (!q.isEmpty() && campo("NOTA_PROPRIA").asInteger() == 1) {
        const QString tipo = q.fields().value(0)->asString();
        if (tipo == QLatin1String("CONGELADO"))
            linha = QStringLiteral("MANTER CONGELADO DE -25C A -15C ");
        else if (tipo == QLatin1String("RESFRIADO"))
            linha = QStringLiteral("MANTER RESFRIADO DE 0C A 5C ");
    }
    const QString atual = campo("OBSERVACAO").asString();
    campo("OBSERVACAO").setValue(atual.isEmpty() ? linha : atual + u'\n' + linha);
}

} // namespace zelta
