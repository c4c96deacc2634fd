// The rules an order row passes before it is posted (MainTable's BeforePost).
// They run inside the order-entry window's save transaction: a failed rule
// shows its one message and aborts the post silently, and every write made
// here is committed or rolled back with the order.
#include "orders/U_DigitacaoPedido.h"

#include "frame/U_ZELTA.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"

#include <QPushButton>

namespace zelta {

namespace {

// One step's context: the row being posted and small readers of it.
struct Regra {
    db::DataSet& row;
    bool insercao() const { return row.state() == db::State::Insert; }
    bool edicao() const { return row.state() == db::State::Edit; }
    QVariant v(const char* campo) const { return row.fieldByName(QString::fromLatin1(campo)).value(); }
    QString s(const char* campo) const { return row.fieldByName(QString::fromLatin1(campo)).asString(); }
    double n(const char* campo) const { return row.fieldByName(QString::fromLatin1(campo)).asFloat(); }
    // Amounts, rates and quantities, exact.
    core::Decimal d(const char* campo) const {
        const db::Field& f = row.fieldByName(QString::fromLatin1(campo));
        return f.isNull() ? core::Decimal() : f.asDecimal();
    }
    bool nulo(const char* campo) const { return row.fieldByName(QString::fromLatin1(campo)).isNull(); }
    // On insert the old value counts as null.
    bool alterado(const char* campo) const {
        const db::Field& f = row.fieldByName(QString::fromLatin1(campo));
        const QVariant antigo = insercao() ? QVariant() : f.oldValue();
        const QVariant novo = f.value();
        if (antigo.isNull() || novo.isNull()) return antigo.isNull() != novo.isNull();
        return antigo.toString() != novo.toString();
    }
    void set(const char* campo, const QVariant& valor) { row.fieldByName(QString::fromLatin1(campo)).setValue(valor); }
};

QVariant valor(const char* sql, std::initializer_list<std::pair<QString, QVariant>> binds, const QVariant& padrao = {}) {
    return db::Query::scalar(QString::fromUtf8(sql), binds, padrao);
}
int conta(const char* sql, std::initializer_list<std::pair<QString, QVariant>> binds) {
    return valor(sql, binds, 0).toInt();
}

QString nl() { return QStringLiteral("\n"); }

// Shows the message, moves the focus to the control when it can take it, and aborts.
[[noreturn]] void recusa(const QString& texto, ui::MsgDlgType tipo, QWidget* foco = nullptr) {
    ui::Dialogs::messageDlg(texto, tipo, ui::mbOK);
    if (foco && foco->isVisible() && foco->isEnabled()) foco->setFocus();
    throw Abort();
}

[[noreturn]] void recusaCaixa(const QString& texto, const QString& titulo) {
    ui::Dialogs::messageBox(texto, titulo, ui::MB_OK | ui::MB_ICONWARNING);
    throw Abort();
}

QString u(const char* texto) { return QString::fromUtf8(texto); }

} // namespace

void TF_DigitacaoPedido::MainTableBeforePost(db::DataSet& dataSet) {
    if (vSelecao || !validarGravacaoPedido) return;
    Regra r{dataSet};
    TF_DigitacaoPedidoDetalhe* janela = F_DigitacaoPedidoDetalhe;
    const QVariant pedido = r.v("SEQUENCIAL_PEDIDO");
    const QVariant empresa = EmpresaSelecionada();
    const QVariant cliente = r.v("CODIGO_CLIENTE");
    const QVariant representante = r.v("CODIGO_REPRESENTANTE");
    const QVariant categoria = r.v("SEQUENCIAL_CATEGORIA_PEDIDO");
    auto parametro = [this](const char* campo) -> QVariant {
        db::Field* f = Q_Parametros.active() && !Q_Parametros.isEmpty() ? Q_Parametros.findField(QString::fromLatin1(campo)) : nullptr;
        return f ? f->value() : QVariant();
    };
    auto permissao = [this](const char* campo) -> int {
        db::Field* f = Q_VerificaPermissao.active() && !Q_VerificaPermissao.isEmpty()
                           ? Q_VerificaPermissao.findField(QString::fromLatin1(campo))
                           : nullptr;
        return f ? int(f->asInteger()) : 0;
    };

    // 1. Active category.
    if (!(r.edicao() && !r.alterado("SEQUENCIAL_CATEGORIA_PEDIDO")) && !CategoriaPedidoAtiva(categoria.toDouble())) {
        if (janela && janela->DBEdit3->isVisible() && janela->DBEdit3->isEnabled()) janela->DBEdit3->setFocus();
        throw Abort();
    }

    // 2. Freight payer.
    const int modalidade = r.v("CODIGO_MODALIDADE_FRETE").toInt();
    r.set("TIPO_FRETE", modalidade == 1 || modalidade == 2 || modalidade == 4 ? QStringLiteral("F") : QStringLiteral("C"));

    // 3. ICMS groups of the items for the new category.
    if (r.edicao() && !r.nulo("SEQUENCIAL_CATEGORIA_PEDIDO") && r.alterado("SEQUENCIAL_CATEGORIA_PEDIDO")) {
        db::Query itens(DataBaseName());
        itens.open(QStringLiteral(
                       "SELECT PR.CODIGO_PRODUTO, PR.SEQUENCIAL_PRODUTO, PR.DESCRICAO, G.CODIGO_GRUPO_ICMS, "
                       "       (SELECT COUNT(*) FROM ZELTA_VEN.ITEM_GRUPO_ICMS IG WHERE IG.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS "
                       "           AND IG.DESTINO = :DESTINO AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA) REGRAS "
                       "  FROM ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.PRODUTO PR, ZELTA_VEN.GRUPO_ICMS G "
                       " WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
                       "   AND G.SEQUENCIAL_GRUPO_ICMS (+) = PR.SEQUENCIAL_GRUPO_ICMS ORDER BY I.SEQUENCIAL_ITEM_PEDIDO"),
                   {{QStringLiteral("DESTINO"), r.v("CODIGO_REGIAO_UF")},
                    {QStringLiteral("CATEGORIA"), categoria},
                    {QStringLiteral("PEDIDO"), pedido}});
        QStringList faltam;
        QString grupo;
        for (itens.first(); !itens.eof(); itens.next()) {
            grupo = itens.fieldByName(QStringLiteral("CODIGO_GRUPO_ICMS")).asString();
            if (itens.fieldByName(QStringLiteral("REGRAS")).asInteger() == 0)
                faltam << itens.fieldByName(QStringLiteral("CODIGO_PRODUTO")).asString() + QStringLiteral(" ") +
                              itens.fieldByName(QStringLiteral("DESCRICAO")).asString().left(20);
        }
        if (!faltam.isEmpty())
            recusaCaixa(u("Operação cancelada! Os seguintes itens não possuem grupo de icms informado para a categoria ") +
                            categoria.toString() + QStringLiteral(" e destino ") + r.s("CODIGO_REGIAO_UF") + nl() +
                            QStringLiteral("Grupo ICMS: ") + grupo + nl() + QStringLiteral("Produtos: ") + nl() +
                            faltam.join(nl()),
                        caption());
    }

    // 4. Addresses of the customer's entity and of the customer.
    if (!cliente.isNull()) {
        db::Query ent(DataBaseName());
        ent.open(QStringLiteral("SELECT E.CEP, CI.CODIGO_CIDADE, CI.NOME, CI.CODIGO_MUNICIPIO_IBGE "
                                "  FROM ZELTA_VEN.ENTIDADE E, ZELTA_FIN.CLIENTE C, ZELTA_FIN.CEP CE, ZELTA_FIN.CIDADE CI "
                                " WHERE NVL(E.CODIGO_ENTIDADE, E.ID_ENTIDADE) = :CLIENTE AND C.ID_ENTIDADE = E.ID_ENTIDADE "
                                "   AND CE.CEP (+) = E.CEP AND CI.CODIGO_CIDADE (+) = CE.CODIGO_CIDADE"),
                 {{QStringLiteral("CLIENTE"), cliente}});
        if (!ent.isEmpty()) {
            ent.last();
            if (ent.fieldByName(QStringLiteral("CEP")).isNull())
                recusa(u("Verifique o cadastro de entidade!") + nl() + u("CEP da entidade do cliente não informado!"), ui::mtWarning);
            if (ent.fieldByName(QStringLiteral("CODIGO_CIDADE")).isNull())
                recusa(u("Verifique o cadastro de CEP!") + nl() + u("Cidade não informada para o CEP da entidade do cliente!") +
                           nl() + QStringLiteral("CEP: ") + ent.fieldByName(QStringLiteral("CEP")).asString(),
                       ui::mtWarning);
            if (ent.fieldByName(QStringLiteral("CODIGO_MUNICIPIO_IBGE")).isNull())
                recusa(u("Verifique o cadastro de cidade!") + nl() + u("Código do município no IBGE não informado!") + nl() +
                           QStringLiteral("Cidade: ") + ent.fieldByName(QStringLiteral("CODIGO_CIDADE")).asString() +
                           QStringLiteral(" - ") + ent.fieldByName(QStringLiteral("NOME")).asString(),
                       ui::mtWarning);
        }
        db::Query cli(DataBaseName());
        cli.open(QStringLiteral("SELECT C.CEP, CI.CODIGO_CIDADE, CI.NOME, CI.CODIGO_MUNICIPIO_IBGE "
                                "  FROM ZELTA_FIN.CLIENTE C, ZELTA_FIN.CEP CE, ZELTA_FIN.CIDADE CI "
                                " WHERE C.CODIGO_CLIENTE = :CLIENTE AND CE.CEP (+) = C.CEP "
                                "   AND CI.CODIGO_CIDADE (+) = CE.CODIGO_CIDADE"),
                 {{QStringLiteral("CLIENTE"), cliente}});
        if (!cli.isEmpty()) {
            if (cli.fieldByName(QStringLiteral("CEP")).isNull())
                recusa(u("Verifique o detalhe do cliente no cadastro de entidade!") + nl() + u("CEP do cliente não informado!"),
                       ui::mtWarning);
            if (cli.fieldByName(QStringLiteral("CODIGO_CIDADE")).isNull())
                recusa(u("Verifique o cadastro de CEP!") + nl() + u("Cidade não informada para o CEP do cliente!") + nl() +
                           QStringLiteral("CEP: ") + cli.fieldByName(QStringLiteral("CEP")).asString(),
                       ui::mtWarning);
            if (cli.fieldByName(QStringLiteral("CODIGO_MUNICIPIO_IBGE")).isNull())
                recusa(u("Verifique o cadastro de cidade!") + nl() + u("Código do município no IBGE não informado!") + nl() +
                           QStringLiteral("Cidade: ") + cli.fieldByName(QStringLiteral("CODIGO_CIDADE")).asString() +
                           QStringLiteral(" - ") + cli.fieldByName(QStringLiteral("NOME")).asString(),
                       ui::mtWarning);
        }
    }

    // 5. Sales region: the customer's when the order has none.
    if (r.nulo("SEQUENCIAL_REGIAO_VENDA") || r.n("SEQUENCIAL_REGIAO_VENDA") == 0) {
        const QVariant regiao = BuscaValor(QStringLiteral("ZELTA_FIN.CLIENTE"), QStringLiteral("SEQUENCIAL_REGIAO_VENDA"),
                                           QStringLiteral("CODIGO_CLIENTE"), QString(), cliente);
        if (regiao.isNull())
            recusa(u(" Este cliente não tem uma região de venda cadastrada.") + nl() +
                       u(" Cadastre uma região para o cliente ou informe uma região ") + nl() +
                       u(" na tela de seleção de pedidos."),
                   ui::mtInformation);
        r.set("SEQUENCIAL_REGIAO_VENDA", regiao);
    }
    const QVariant regiao = r.v("SEQUENCIAL_REGIAO_VENDA");

    // 6. Reserved invoice number.
    // The panel's own switch: it sits on a page that need not be the one in front.
    if (janela && !janela->pnlNumeroReservado->isHidden()) {
        if (r.n("NUMERO_RESERVADO_NOTA") > 0 && r.s("SERIE_RESERVADO_NOTA").trimmed().isEmpty())
            recusa(u("O Campo Número Nota  Fiscal Reservado foi preenchido e o campo série está vazio! Por Favor Verifique!"),
                   ui::mtWarning);
        geraRegistroNumeroReservado();
    }

    // 7. Region allowed for the user.
    if (vFiltro_digitacao_pedido == u"R") {
        const int achou = permissao("VISUALIZAR_PEDIDOS") != 0
                              ? conta("SELECT COUNT(*) FROM ZELTA_FIN.REGIAO_VENDA WHERE SEQUENCIAL_REGIAO_VENDA = :REGIAO",
                                      {{QStringLiteral("REGIAO"), regiao}})
                              : conta("SELECT COUNT(*) FROM ZELTA_FIN.REGIAO_USUARIO WHERE SEQUENCIAL_REGIAO_VENDA = :REGIAO "
                                      "   AND USUARIO = USER",
                                      {{QStringLiteral("REGIAO"), regiao}});
        if (achou == 0) recusa(u("Região de Venda não permitida para o usuário! "), ui::mtError);
    }

    // 8. Sales team.
    if (vFiltro_digitacao_pedido != u"E") {
        r.set("ID_EQUIPE_VENDA", QVariant());
    } else {
        if (r.s("CODIGO_EQUIPE_VENDA").trimmed().isEmpty())
            recusa(u("Atenção! É Obrigatório informar a Equipe de Venda. Por favor verifique."), ui::mtInformation);
        db::Query equipe(DataBaseName());
        equipe.open(QStringLiteral("SELECT EV.ID_EQUIPE_VENDA, EV.DESCRICAO FROM ZELTA_VEN.EQUIPE_VENDA EV, "
                                   "       ZELTA_VEN.EQUIPE_VENDA_USUARIO EVU "
                                   " WHERE EV.CODIGO_EQUIPE_VENDA = :CODIGO AND EVU.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA "
                                   "   AND EVU.USERNAME = USER"),
                    {{QStringLiteral("CODIGO"), r.n("CODIGO_EQUIPE_VENDA")}});
        if (equipe.isEmpty())
            recusa(u("O usuário \"") + UsuarioAtual() + u("\" não possui permissão de cadastro de pedidos") + nl() +
                       u("na Equipe de Venda informada ou a equipe de venda não existe.") + nl() + nl() +
                       u("Informe uma Equipe de Venda válida!"),
                   ui::mtInformation, janela ? janela->dbEquipeVenda : nullptr);
        r.set("ID_EQUIPE_VENDA", equipe.fieldByName(QStringLiteral("ID_EQUIPE_VENDA")).value());
        r.set("DESCRICAO_EQUIPE_VENDA", equipe.fieldByName(QStringLiteral("DESCRICAO")).value());
        if (conta("SELECT COUNT(*) FROM ZELTA_VEN.EQUIPE_VENDA_MEMBRO M, ZELTA_VEN.EQUIPE_VENDA EV, "
                  "       ZELTA_VEN.EQUIPE_VENDA_USUARIO EVU, ZELTA_VEN.REPRESENTANTE R, ZELTA_VEN.ENTIDADE E "
                  " WHERE EV.CODIGO_EQUIPE_VENDA = :CODIGO AND M.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA "
                  "   AND EVU.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA AND EVU.USERNAME = USER "
                  "   AND R.CODIGO_REPRESENTANTE = M.CODIGO_REPRESENTANTE AND E.ID_ENTIDADE = R.ID_ENTIDADE "
                  "   AND NVL(E.CODIGO_ENTIDADE, E.ID_ENTIDADE) = :ENTIDADE",
                  {{QStringLiteral("CODIGO"), r.n("CODIGO_EQUIPE_VENDA")},
                   {QStringLiteral("ENTIDADE"), r.v("CODIGO_ENTIDADE_REPRESENTANTE")}}) == 0)
            recusa(u("Este representante não existe ou não está relacionado") + nl() +
                       u("com a Equipe de Venda informada !"),
                   ui::mtWarning, janela ? janela->DBEdit1 : nullptr);
    }

    // 9. Duplicate order for the same delivery day.
    if (parametro("VALIDAR_DUPLICIDADE_PEDIDO").toInt() == 1 && (r.edicao() || r.insercao())) {
        db::Query outro(DataBaseName());
        outro.open(QStringLiteral("SELECT DATA_ENTREGA, NVL(DATA_EMISSAO, DATA_CRIACAO) DATA FROM ZELTA_VEN.PEDIDO "
                                  " WHERE SEQUENCIAL_PEDIDO <> :PEDIDO AND CODIGO_EMPRESA = :EMPRESA "
                                  "   AND CODIGO_CLIENTE = :CLIENTE AND SITUACAO IN ('E', 'A') "
                                  "   AND SEQUENCIAL_ROMANEIO IS NULL AND TRUNC(DATA_ENTREGA) = TRUNC(:ENTREGA)"),
                   {{QStringLiteral("PEDIDO"), pedido},
                    {QStringLiteral("EMPRESA"), empresa},
                    {QStringLiteral("CLIENTE"), cliente},
                    {QStringLiteral("ENTREGA"), r.v("DATA_ENTREGA")}});
        if (!outro.isEmpty() &&
            ui::Dialogs::messageDlg(u("Esse cliente já possui pedido para a entrega no dia ") +
                                        outro.fieldByName(QStringLiteral("DATA_ENTREGA")).asDateTime().toString(QStringLiteral("dd/MM/yyyy")) +
                                        u(". Este pedido foi digitado em ") +
                                        outro.fieldByName(QStringLiteral("DATA")).asDateTime().toString(QStringLiteral("dd/MM/yyyy")) +
                                        u("! Deseja continuar?"),
                                    ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
            throw Abort();
    }

    // 10. Blocked customer and remittance customer (the latest block-history row rules).
    if (r.s("TIPO_ESPECIE_COBRANCA") != u"CT") {
        static const char* const kUltimoBloqueio =
            "SELECT TIPO || '|' || NVL(TIPO_MOTIVO, 0) FROM ZELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE H "
            " WHERE H.CODIGO_CLIENTE = :CLIENTE "
            "   AND H.ID_HISTORICO_BLOQUEIO = (SELECT MAX(H2.ID_HISTORICO_BLOQUEIO) FROM ZELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE H2 "
            "                                   WHERE H2.CODIGO_CLIENTE = H.CODIGO_CLIENTE "
            "                                     AND H2.DATA = (SELECT MAX(H3.DATA) FROM ZELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE H3 "
            "                                                     WHERE H3.CODIGO_CLIENTE = H.CODIGO_CLIENTE))";
        if (valor(kUltimoBloqueio, {{QStringLiteral("CLIENTE"), cliente}}).toString().startsWith(QLatin1Char('B')))
            recusa(u("Não é possível realizar esta operação com um Cliente Bloqueado!"), ui::mtError);
        if (valor(kUltimoBloqueio, {{QStringLiteral("CLIENTE"), r.v("CODIGO_CLIENTE_REMESSA")}}).toString() == u"B|7")
            recusa(u("Não é possível gravar o Pedido porque o Cliente da Nota de Remessa está \"NEGATIVADO - INATIVO NA SEFAZ\"!"),
                   ui::mtError);
    }

    // 11. Customer of the representative.
    if (conta("SELECT COUNT(*) FROM ZELTA_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = :CLIENTE "
              "   AND CODIGO_REPRESENTANTE = :REPRESENTANTE",
              {{QStringLiteral("CLIENTE"), cliente}, {QStringLiteral("REPRESENTANTE"), representante}}) == 0)
        recusa(u("Esse Cliente não é deste Representante!"), ui::mtError);

    // 12. Price table id by its number.
    const bool descentralizada = parametro("TABELA_PRECO_DESCENTRALIZADA").toInt() == 1;
    r.set("SEQUENCIAL_TABELA_PRECO",
          valor("SELECT SEQUENCIAL_TABELA_PRECO FROM ZELTA_VEN.TABELA_PRECO WHERE NUMERO_TABELA = :NUMERO "
                "   AND (:DESCENTRALIZADA = 0 OR CODIGO_EMPRESA = :EMPRESA)",
                {{QStringLiteral("NUMERO"), r.v("NUMERO_TABELA")},
                 {QStringLiteral("DESCENTRALIZADA"), descentralizada ? 1 : 0},
                 {QStringLiteral("EMPRESA"), empresa}},
                0));
    const QVariant tabela = r.v("SEQUENCIAL_TABELA_PRECO");

    // 13. Blocked price table.
    if (valor("SELECT SITUACAO FROM ZELTA_VEN.OCORRENCIA_TABELA_PRECO O WHERE O.SEQUENCIAL_TABELA_PRECO = :TABELA "
              "   AND O.DATA = (SELECT MAX(O2.DATA) FROM ZELTA_VEN.OCORRENCIA_TABELA_PRECO O2 "
              "                  WHERE O2.SEQUENCIAL_TABELA_PRECO = O.SEQUENCIAL_TABELA_PRECO)",
              {{QStringLiteral("TABELA"), tabela}})
            .toString() == u"B")
        recusa(u("Não é possível realizar esta operação com uma Tabela Bloqueada!"), ui::mtError);

    // 14. Table of the representative or of the customer.
    if (janela && janela->B_TabelaPreco->isEnabled() && (r.edicao() || r.insercao()) &&
        conta("SELECT (SELECT COUNT(*) FROM ZELTA_VEN.TABELA_PRECO_REPRESENTANTE WHERE SEQUENCIAL_TABELA_PRECO = :TABELA "
              "          AND CODIGO_REPRESENTANTE = :REPRESENTANTE) + "
              "       (SELECT COUNT(*) FROM ZELTA_FIN.CLIENTE_TABELA_PRECO WHERE SEQUENCIAL_TABELA_PRECO = :TABELA "
              "          AND CODIGO_CLIENTE = :CLIENTE) FROM DUAL",
              {{QStringLiteral("TABELA"), tabela}, {QStringLiteral("REPRESENTANTE"), representante}, {QStringLiteral("CLIENTE"), cliente}}) == 0)
        recusa(u("Essa Tabela de Preço não pertence a este Representante!"), ui::mtWarning);

    // 15. Payment condition: allowed for the customer's situation and fitting the price table.
    r.set("SEQUENCIAL_CONDICAO_PAGAMENTO",
          BuscaValor(QStringLiteral("ZELTA_VEN.CONDICAO_PAGAMENTO"), QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"),
                     QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"), QString(), r.v("CODIGO_CONDICAO_PAGAMENTO")));
    const QVariant condicao = r.v("SEQUENCIAL_CONDICAO_PAGAMENTO");
    if (conta("SELECT COUNT(*) FROM ZELTA_FIN.CONDICAO_SITUACAO CS, ZELTA_FIN.CLIENTE C "
              " WHERE CS.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO AND C.CODIGO_CLIENTE = :CLIENTE "
              "   AND CS.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE "
              "   AND (CS.CODIGO_EMPRESA IS NULL OR CS.CODIGO_EMPRESA = :EMPRESA) "
              "   AND EXISTS (SELECT 1 FROM ZELTA_VEN.PARCELA_CONDICAO P WHERE P.SEQUENCIAL_CONDICAO_PAGAMENTO = CS.SEQUENCIAL_CONDICAO_PAGAMENTO)",
              {{QStringLiteral("CONDICAO"), condicao}, {QStringLiteral("CLIENTE"), cliente}, {QStringLiteral("EMPRESA"), r.v("CODIGO_EMPRESA")}}) == 0)
        recusa(u("Esta Condição de Pagamento não é autorizada para este Cliente!"), ui::mtError);
    if (conta("SELECT COUNT(*) FROM ZELTA_VEN.TABELA_PRECO T WHERE T.NUMERO_TABELA = :NUMERO "
              "   AND ((T.TIPO_PRECO = 'CA' AND EXISTS (SELECT 1 FROM ZELTA_VEN.TABELA_PRECO_CONDICAO TC "
              "          WHERE TC.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO AND TC.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO)) "
              "     OR (T.TIPO_PRECO = 'CO' AND EXISTS (SELECT 1 FROM ZELTA_VEN.ITEM_PRECO IP "
              "          WHERE IP.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO AND IP.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO)) "
              "     OR T.TIPO_PRECO = 'UN')",
              {{QStringLiteral("NUMERO"), r.v("NUMERO_TABELA")}, {QStringLiteral("CONDICAO"), condicao}}) == 0)
        recusa(u("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"), ui::mtWarning);

    // 16. Collection species of the customer or of the representative.
    const QVariant especie = r.v("ID_ESPECIE_COBRANCA");
    if (parametro("BUSCA_ESPECIE_COBRANCA_VENDA").toInt() == 0) {
        if (janela && janela->especie_pagamento_cliente) {
            if (conta("SELECT COUNT(*) FROM ZELTA_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE "
                      "   AND ID_ESPECIE_COBRANCA = :ESPECIE "
                      "   AND ZELTA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(ID_ESPECIE_COBRANCA, :CONDICAO) = 1",
                      {{QStringLiteral("CLIENTE"), cliente}, {QStringLiteral("ESPECIE"), especie}, {QStringLiteral("CONDICAO"), condicao}}) == 0) {
                ui::Dialogs::messageDlg(u("Essa Espécie Cobrança não é autorizada para este Cliente ou não permitida para a Condição de Pagamento!"),
                                        ui::mtError, ui::mbOK);
                janela->DBEdit11->setEnabled(true);
                janela->DBEdit11->setStyleSheet(QStringLiteral("background-color: white"));
                if (janela->DBEdit11->isVisible()) janela->DBEdit11->setFocus();
                throw Abort();
            }
        } else if (conta("SELECT COUNT(*) FROM ZELTA_FIN.ESPECIE_COBRANCA_REPRES WHERE CODIGO_REPRESENTANTE = :REPRESENTANTE "
                         "   AND ID_ESPECIE_COBRANCA = :ESPECIE "
                         "   AND ZELTA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(ID_ESPECIE_COBRANCA, :CONDICAO) = 1",
                         {{QStringLiteral("REPRESENTANTE"), representante}, {QStringLiteral("ESPECIE"), especie},
                          {QStringLiteral("CONDICAO"), condicao}}) == 0) {
            recusa(u("Essa Espécie Cobrança não é desse Representante ou não permitida para a Condição de Pagamento!"), ui::mtError);
        }
    }

    // 17. Region rules: species of the region, agent of the region, region of the user.
    if (vFiltro_digitacao_pedido == u"R") {
        Q_EspecieCobranca.open({{QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), regiao}});
        if (!Q_EspecieCobranca.isEmpty() && !Q_EspecieCobranca.locate(QStringLiteral("ID_ESPECIE_COBRANCA"), especie))
            recusa(u("Espécie de Cobrança não permitida para esta Região de Venda! "), ui::mtError);
        const bool agenteDaRegiao =
            conta("SELECT COUNT(*) FROM ZELTA_FIN.REGIAO_REPRESENTANTE WHERE SEQUENCIAL_REGIAO_VENDA = :REGIAO "
                  "   AND CODIGO_REPRESENTANTE = :REPRESENTANTE",
                  {{QStringLiteral("REGIAO"), regiao}, {QStringLiteral("REPRESENTANTE"), r.v("CODIGO_ENTIDADE_REPRESENTANTE")}}) > 0;
        const bool regiaoDoUsuario = conta("SELECT COUNT(*) FROM ZELTA_FIN.REGIAO_USUARIO WHERE SEQUENCIAL_REGIAO_VENDA = :REGIAO "
                                           "   AND USUARIO = TRIM(USER)",
                                           {{QStringLiteral("REGIAO"), regiao}}) > 0;
        if (permissao("VISUALIZAR_PEDIDOS") != 0) {
            if (!agenteDaRegiao) recusa(u("Este agente não é permitido para a região do cliente!"), ui::mtInformation);
            if (permissao("VISUALIZAR_REGIOES") == 0 && !regiaoDoUsuario)
                recusa(u("Região de Venda não permitida para o usuário!") + nl() +
                           u("Usuário sem permissão de visualizar todas as regiões de venda"),
                       ui::mtInformation);
        } else if (!agenteDaRegiao || !regiaoDoUsuario) {
            recusa(u("Este não é um agente válido ou ") + nl() + u("Região de Venda não permitida para o usuário! "),
                   ui::mtInformation);
        }
    }

    // 18. Category permission for the agent, the customer or either, and the company.
    const int filtroCategoria = valor("SELECT NVL(FILTRO_CATEGORIA_PEDIDO, 0) FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA",
                                      {{QStringLiteral("EMPRESA"), empresa}}, 0).toInt();
    const QString categoriaDoAgente = QStringLiteral(
        "EXISTS (SELECT 1 FROM ZELTA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE CR WHERE CR.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO "
        "        AND CR.CODIGO_REPRESENTANTE = :REPRESENTANTE)");
    const QString categoriaDoCliente = QStringLiteral(
        "EXISTS (SELECT 1 FROM ZELTA_VEN.CATEGORIA_PEDIDO_CLIENTE CC WHERE CC.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO "
        "        AND CC.CODIGO_CLIENTE = :CLIENTE)");
    const QString vinculo = filtroCategoria == 0   ? categoriaDoAgente
                            : filtroCategoria == 1 ? categoriaDoCliente
                                                   : QStringLiteral("(") + categoriaDoAgente + QStringLiteral(" OR ") + categoriaDoCliente + QStringLiteral(")");
    db::Query cat(DataBaseName());
    cat.sql().setText(QStringLiteral("SELECT NVL(C.RETORNO_BENEF_TERCEIRO, 0) RETORNO FROM ZELTA_VEN.CATEGORIA_PEDIDO C "
                                     " WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA AND ") + vinculo +
                      QStringLiteral(" AND ((NVL(C.PERMISSAO_EMPRESA, 0) = 1 AND EXISTS (SELECT 1 FROM ZELTA_VEN.CATEGORIA_PEDIDO_EMPRESA CE "
                                     "        WHERE CE.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO AND CE.CODIGO_EMPRESA = :EMPRESA)) "
                                     "      OR NVL(C.PERMISSAO_EMPRESA, 0) = 0)"));
    const std::pair<const char*, QVariant> bindsCategoria[] = {
        {"CATEGORIA", categoria}, {"REPRESENTANTE", representante}, {"CLIENTE", cliente}, {"EMPRESA", r.v("CODIGO_EMPRESA")}};
    for (const auto& [nome, v] : bindsCategoria)
        if (db::Parameter* p = cat.findParam(QString::fromLatin1(nome))) p->setValue(v);
    cat.open();
    if (cat.isEmpty())
        recusa(filtroCategoria == 0   ? u("Categoria de Pedido inválida para o Agente ou não permitida para a empresa do  Pedido!")
               : filtroCategoria == 1 ? u("Categoria de Pedido inválida para o Cliente ou não permitida para a empresa do  Pedido!")
                                      : u("Categoria de Pedido inválida para o Agente/Cliente! ou não permitida para a empresa do  Pedido!"),
               ui::mtInformation);
    const bool retornoTerceiro = cat.fieldByName(QStringLiteral("RETORNO")).asInteger() == 1;

    // 19. Customer of the agent; a processing return needs the owner's warehouse.
    if (conta("SELECT COUNT(*) FROM ZELTA_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = :CLIENTE "
              "   AND CODIGO_REPRESENTANTE = :REPRESENTANTE",
              {{QStringLiteral("CLIENTE"), r.v("CODIGO_ENTIDADE_CLIENTE")}, {QStringLiteral("REPRESENTANTE"), representante}}) == 0)
        recusa(u("Este Cliente não pertence ao Agente informado! "), ui::mtInformation);
    if (retornoTerceiro &&
        conta("SELECT COUNT(*) FROM ZELTA_MAT.V_ALMOXARIFADO WHERE ID_ENTIDADE_RELACIONADA = :ENTIDADE",
              {{QStringLiteral("ENTIDADE"), r.v("CODIGO_ENTIDADE_CLIENTE")}}) == 0)
        recusa(u("Não existe almoxarifado cadastrado com o tipo 'Estoque de Terceiro' para o terceiro ") +
                   r.s("CODIGO_ENTIDADE_CLIENTE") + QStringLiteral(" - ") + r.s("RAZAO_SOCIAL_CLIENTE"),
               ui::mtError);

    // 20. Category change of an order in shipment.
    if (r.edicao() && (r.s("SITUACAO_PED") == u"Expedido" || r.s("SITUACAO_PED") == u"Em Expedição") &&
        r.alterado("SEQUENCIAL_CATEGORIA_PEDIDO")) {
        const QVariant antiga = dataSet.fieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")).oldValue();
        const char* sql = "SELECT NVL(GERA_CONSISTENCIA_ENTRADA, 0) FROM ZELTA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :C";
        if (valor(sql, {{QStringLiteral("C"), antiga}}, 0).toInt() != valor(sql, {{QStringLiteral("C"), categoria}}, 0).toInt())
            recusa(u("Não é permitido alterar a Categoria Pedido ") + antiga.toString() + u(" para categoria ") +
                       categoria.toString() + u(", pois divergem no parâmetro Gera Consistência Entrada.") + nl() +
                       u("Informe uma categoria com o parâmetro Gera Consistência Entrada, parametrizado conforme a categoria anterior, ou caso ") +
                       nl() + u("seja necessário gere um novo pedido com a categoria desejada, e transfira as caixas expedidas pelo programa de ") +
                       u("\"Exportação Produtos Expedidos\"."),
                   ui::mtInformation);
    }

    // 21. Credit and the limit per order.
    if (janela) {
        if ((r.insercao() && !r.d("VALOR_TOTAL").isZero()) ||
            (r.edicao() && (r.alterado("VALOR_TOTAL") || r.alterado("CODIGO_CLIENTE") ||
                            r.alterado("SEQUENCIAL_CATEGORIA_PEDIDO")))) {
            if (janela->UltrapassouLimiteCredito(0, 0))
                recusaCaixa(u("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !"), u(".:: Advertência ::."));
        }
        if (janela->UltrapassouLimitePedido(0))
            recusaCaixa(u("Valor do Pedido Ultrapassou o limite por pedido do Cliente !"), u(".:: Advertência ::."));

        // 22. Discount ceilings.
        if (!janela->promocional_ate.isZero() && r.d("DESCONTO_PROMOCIONAL") > janela->promocional_ate)
            recusa(u("O desconto promocional informado é maior que o desconto promocional máximo permitido."), ui::mtError);
        if (!janela->especial_ate.isZero() && r.d("DESCONTO_ESPECIAL") > janela->especial_ate)
            recusa(u("O desconto especial informado é maior que o desconto especial máximo permitido."), ui::mtError);
        if (!janela->financeiro_ate.isZero() && r.d("DESCONTO_DUPLICATA") > janela->financeiro_ate)
            recusa(u("O desconto financeiro informado é maior que o desconto financeiro máximo permitido."), ui::mtError);

        // 23. Delivery place.
        const QVariant local = janela->DBLookupComboBox2->keyValue();
        r.set("SEQUENCIAL_LOCAL_ENTREGA",
              local.isValid() && !local.isNull() && janela->Q_LocalEntrega.active() && !janela->Q_LocalEntrega.isEmpty()
                  ? janela->Q_LocalEntrega.fieldByName(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA")).value()
                  : QVariant());
    }

    // 24. Commercial section of the customer.
    if (conta("SELECT COUNT(*) FROM ZELTA_VEN.SECAO_COMERCIAL_CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE",
              {{QStringLiteral("CLIENTE"), cliente}}) > 0 &&
        !r.nulo("ID_SECAO_COMERCIAL")) {
        if (conta("SELECT COUNT(*) FROM ZELTA_VEN.SECAO_COMERCIAL_CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE "
                  "   AND ID_SECAO_COMERCIAL = :SECAO",
                  {{QStringLiteral("CLIENTE"), cliente}, {QStringLiteral("SECAO"), r.v("ID_SECAO_COMERCIAL")}}) == 0)
            recusa(u("Seção inválida para o cliente informado !"), ui::mtError);
    } else {
        r.set("ID_SECAO_COMERCIAL", QVariant());
    }

    // 25. SUFRAMA registration still valid when the category checks it.
    if (valor("SELECT NVL(VALIDA_SUFRAMA, 0) FROM ZELTA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :C",
              {{QStringLiteral("C"), categoria}}, 0).toInt() == 1) {
        const QVariant validade = valor("SELECT TRUNC(DATA_VALIDADE_SUFRAMA) FROM ZELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE "
                                        "   AND SUFRAMA IS NOT NULL AND TRUNC(DATA_VALIDADE_SUFRAMA) < TRUNC(SYSDATE)",
                                        {{QStringLiteral("CLIENTE"), cliente}});
        if (!validade.isNull()) {
            if (janela) janela->Categoria_OK = false;
            recusa(u("A data de validade SUFRAMA deste cliente venceu dia ") + validade.toDateTime().toString(QStringLiteral("dd/MM/yyyy")) +
                       u("!\r\nAtualize o cadastro do Cliente ou escolha outra Categoria de Pedido que não valide clientes suframa."),
                   ui::mtError);
        }
    }

    // 26. A grouped platform order may not change once its grouped order was billed.
    if (r.edicao() && janela && !janela->modifica_item && r.n("PEDIDO_PLATAFORMA") == 1 &&
        LeConfiguracao(QStringLiteral("UTILIZA_PEDIDO_PLATAFORMA")).toString() == u"1") {
        const int temDistribuicao = conta(
            "SELECT COUNT(*) FROM ZELTA_VEN.DISTRIBUICAO_PEDIDO D, ZELTA_VEN.ITEM_DISTRIBUICAO_PEDIDO ID, ZELTA_VEN.ITEM_PEDIDO I "
            " WHERE ID.ID_DISTRIBUICAO_PEDIDO = D.ID_DISTRIBUICAO_PEDIDO AND I.SEQUENCIAL_ITEM_PEDIDO = ID.SEQUENCIAL_ITEM_PEDIDO "
            "   AND I.SEQUENCIAL_PEDIDO = :PEDIDO",
            {{QStringLiteral("PEDIDO"), pedido}});
        const int temNota = conta(
            "SELECT COUNT(*) FROM ZELTA_VEN.DISTRIBUICAO_PEDIDO D, ZELTA_VEN.ITEM_DISTRIBUICAO_PEDIDO ID, ZELTA_VEN.ITEM_PEDIDO I, "
            "       ZELTA_MAT.NOTA_SAIDA N "
            " WHERE ID.ID_DISTRIBUICAO_PEDIDO = D.ID_DISTRIBUICAO_PEDIDO AND I.SEQUENCIAL_ITEM_PEDIDO = ID.SEQUENCIAL_ITEM_PEDIDO "
            "   AND I.SEQUENCIAL_PEDIDO = :PEDIDO AND N.SEQUENCIAL_PEDIDO (+) = D.SEQUENCIAL_PEDIDO AND NVL(N.SITUACAO, 'X') <> 'C'",
            {{QStringLiteral("PEDIDO"), pedido}});
        if (temDistribuicao != 0 && temNota == 1)
            recusa(u("Alteração não permitida! O Pedido já foi agrupado pelo programa de Agrupamento de Pedidos!"), ui::mtError);
    }

    // 27. A billed order whose NF-e went out may not change situation.
    if (r.edicao() && r.alterado("SITUACAO")) {
        const QVariant nfe = valor("SELECT NVL(NF.SITUACAO, ' ') FROM ZELTA_MAT.NOTA_SAIDA N, ZELTA_NFE.NOTA_FISCAL NF "
                                   " WHERE N.SEQUENCIAL_PEDIDO = :PEDIDO AND NF.ID_NOTA_FISCAL (+) = N.ID_NOTA_FISCAL "
                                   " ORDER BY N.SEQUENCIAL_NOTA_SAIDA",
                                   {{QStringLiteral("PEDIDO"), pedido}});
        if (r.s("SITUACAO") == u"F" && !nfe.isNull() && nfe.toString() != u"D")
            recusa(u("Alteração não permitida! O Pedido já foi faturado e a Nota Fiscal transmitida!"), ui::mtError);
    }

    // 28. Export port of an indirect-export category.
    if (janela && janela->PageControl1->isTabVisible(janela->PageControl1->indexOf(janela->Tab_Exp)) &&
        janela->Q_Item_Pedido.active() && !janela->Q_Item_Pedido.isEmpty() &&
        valor("SELECT NVL(VENDA_EXPORTACAO_INDIRETA, 0) FROM ZELTA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :C",
              {{QStringLiteral("C"), categoria}}, 0).toInt() > 0 &&
        !r.nulo("SEQUENCIAL_PORTO") &&
        conta("SELECT COUNT(*) FROM ZELTA_VEN.PORTO WHERE SEQUENCIAL_PORTO = :PORTO", {{QStringLiteral("PORTO"), r.v("SEQUENCIAL_PORTO")}}) == 0) {
        janela->PageControl1->setCurrentIndex(janela->PageControl1->indexOf(janela->Tab_Exp));
        recusa(u("ATENÇÃO: O campo Porto de Origem na aba Exportação precisa ser preenchido com um valor válido! Por favor verifique."),
               ui::mtWarning, janela->DBEdit14);
    }

    // 29. Tax registry of the customer.
    if ((r.insercao() || (r.edicao() && (r.alterado("CODIGO_CLIENTE") || r.alterado("SEQUENCIAL_CATEGORIA_PEDIDO")))) && janela &&
        janela->ativaConsultaSEFAZ(categoria.toDouble())) {
        const QString letra = SituacaoCadastroSefaz(cliente, empresa);
        r.set("SITUACAO_SINTEGRA", letra);
        janela->txtSituacaoConsultaSefaz->setText(letra == u"H"   ? u("HABILITADO")
                                                  : letra == u"B" ? u("NÃO HABILITADO - VENDA BLOQUEADA!")
                                                                  : u("Não foi possível consultar..."));
        janela->btnHabilitaPedido->setEnabled(letra == u"N");
    }

    // 30. Tax registry of the remittance customer.
    if (r.insercao() || (r.edicao() && (r.alterado("CODIGO_CLIENTE_REMESSA") || r.alterado("SEQUENCIAL_CATEGORIA_PEDIDO"))))
        ConsultaClienteNotaRemessaSituacaoSEFAZ();

    // 31. Origin of a re-billed order.
    if (origem == u"BO") r.set("ORIGEM", QStringLiteral("R"));
    if (vFiltro_digitacao_pedido == u"E" && r.s("ORIGEM") == u"R" && r.nulo("CODIGO_EQUIPE_VENDA"))
        recusa(u("Atenção! Informe a Equipe de Venda!"), ui::mtWarning);

    // 32. Commercial agreement discount.
    if (r.insercao() || (r.edicao() && (r.alterado("CODIGO_EMPRESA") || r.alterado("CODIGO_CLIENTE") ||
                                        r.alterado("CODIGO_REPRESENTANTE") || r.alterado("ID_ESPECIE_COBRANCA") ||
                                        r.alterado("SEQUENCIAL_CONDICAO_PAGAMENTO") || r.alterado("ID_SECAO_COMERCIAL")))) {
        Q_AcordoComercial.open({{QStringLiteral("CODIGO_EMPRESA"), r.v("CODIGO_EMPRESA")},
                                {QStringLiteral("CODIGO_CLIENTE"), cliente},
                                {QStringLiteral("CODIGO_REPRESENTANTE"), representante},
                                {QStringLiteral("SEQ_ESPECIE_COBRANCA"), especie},
                                {QStringLiteral("SEQ_CONDICAO_PAGAMENTO"), condicao},
                                {QStringLiteral("ID_SECAO_COMERCIAL"), r.nulo("ID_SECAO_COMERCIAL") ? 0 : r.n("ID_SECAO_COMERCIAL")}});
        const bool achou = !Q_AcordoComercial.isEmpty();
        r.set("CONDICAO_DESCONTO_VALOR", achou ? Q_AcordoComercial.fieldByName(QStringLiteral("CONDICAO_DESCONTO_VALOR")).value() : QVariant());
        r.set("CONDICAO_DESCONTO_ACRESCER",
              achou ? Q_AcordoComercial.fieldByName(QStringLiteral("CONDICAO_DESCONTO_ACRESCER")).value() : QVariant());
    }

    // 33. Return note required by the category.
    if (janela && janela->pnlNotaDevolucao->isVisibleTo(janela) && r.nulo("NOTA_DEVOLUCAO"))
        recusa(u("Atenção! Categoria utilizada exige que a nota de devolução seja informada! Por Favor verifique!"), ui::mtError,
               janela->DBNotaDevolucao);

    // 34. Sales sector of the region.
    if (regiao.toDouble() != 0)
        r.set("SEQUENCIAL_SETOR_VENDA", BuscaValor(QStringLiteral("ZELTA_FIN.REGIAO_VENDA"), QStringLiteral("SEQUENCIAL_SETOR_VENDA"),
                                                   QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), QString(), regiao));

    // 35. Store-network distribution switched off.
    const QVariant distribuicaoAntiga =
        r.insercao() ? QVariant(0) : dataSet.fieldByName(QStringLiteral("DISTRIBUICAO_REDE")).oldValue();
    if (r.n("DISTRIBUICAO_REDE") == 0 && distribuicaoAntiga.toInt() == 1) {
        db::Query apaga(DataBaseName());
        apaga.sql().setText(QStringLiteral("DELETE FROM ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_ITEM_PEDIDO IN "
                                           "(SELECT SEQUENCIAL_ITEM_PEDIDO FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO)"));
        apaga.paramByName(QStringLiteral("PEDIDO")).setValue(pedido);
        apaga.execSql();
    }

    // 36. Delivery date required by the export layout.
    const int layout = parametro("LAYOUT_EXPORTACAO_DADOS").toInt();
    if ((layout == 3 || layout == 5) && r.nulo("DATA_ENTREGA")) {
        ui::Dialogs::messageDlg(u("É necessário informar a data de entrega!"), ui::mtInformation, ui::mbOK);
        if (janela) {
            janela->CheckBox1->setChecked(true);
            if (janela->ZozazoDBDateTimeEdit1->isVisible() && janela->ZozazoDBDateTimeEdit1->isEnabled())
                janela->ZozazoDBDateTimeEdit1->setFocus();
        }
        throw Abort();
    }

    // 37. Active entities of the customer and of the agent.
    if (!cliente.isNull() && cliente.toDouble() != 0 &&
        !EntidadeAtiva(BuscaValor(QStringLiteral("ZELTA_FIN.CLIENTE"), QStringLiteral("ID_ENTIDADE"), QStringLiteral("CODIGO_CLIENTE"),
                                  QString(), cliente).toDouble()))
        recusa(u("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "), ui::mtError);
    if (!representante.isNull() &&
        !EntidadeAtiva(BuscaValor(QStringLiteral("ZELTA_VEN.REPRESENTANTE"), QStringLiteral("ID_ENTIDADE"),
                                  QStringLiteral("CODIGO_REPRESENTANTE"), QString(), representante).toDouble()))
        recusa(u("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "), ui::mtError);

    // 38. Freight charged to the customer only for modes 0 and 3.
    if (modalidade != 0 && modalidade != 3 && r.n("COBRAR_FRETE_VENDA") == 1)
        recusa(u("Atenção! Só é permitido cobrar frete do cliente caso a modalidade for ZERO ou TRÊS! "), ui::mtError);
}

} // namespace zelta
