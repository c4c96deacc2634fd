// The rules an order row passes before it is posted (MainTable's BeforePost),
// as one list of named checks run in order. They run inside the order-entry
// window's save transaction: the first refusal shows its one message and
// aborts the post silently, and every write made here is committed or rolled
// back with the order. Some checks also fill fields of the row that the
// checks after them read, so the order of the list matters.
#include "orders/U_DigitacaoPedido.h"

#include "frame/Recusa.h"
#include "frame/U_ZELTA.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedido_p.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"

#include <QScopeGuard>
#include <QPushButton>

namespace zelta {

namespace {

using namespace pedidos;

// The row being posted and small readers of it.
struct Regra {
    db::DataSet& row;
    bool insercao() const { return row.state() == db::State::Insert; }
    bool edicao() const { return row.state() == db::State::Edit; }
    QVariant v(const char* campo) const { return row.fieldByName(campo).value(); }
    QString s(const char* campo) const { return row.fieldByName(campo).asString(); }
    double n(const char* campo) const { return row.fieldByName(campo).asFloat(); }
    // Amounts, rates and quantities, exact.
    core::Decimal d(const char* campo) const {
        const db::Field& f = row.fieldByName(campo);
        return f.isNull() ? core::Decimal() : f.asDecimal();
    }
    bool nulo(const char* campo) const { return row.fieldByName(campo).isNull(); }
    // On insert the old value counts as null.
    bool alterado(const char* campo) const {
        const db::Field& f = row.fieldByName(campo);
        const QVariant antigo = insercao() ? QVariant() : f.oldValue();
        const QVariant novo = f.value();
        if (antigo.isNull() || novo.isNull()) return antigo.isNull() != novo.isNull();
        return antigo.toString() != novo.toString();
    }
    QVariant antigo(const char* campo) const { return row.fieldByName(campo).oldValue(); }
    void set(const char* campo, const QVariant& valor) { row.fieldByName(campo).setValue(valor); }
};

QVariant valor(const char* sql, std::initializer_list<std::pair<QString, QVariant>> binds, const QVariant& padrao = {}) {
    return db::Query::scalar(QString::fromUtf8(sql), binds, padrao);
}
int conta(const char* sql, std::initializer_list<std::pair<QString, QVariant>> binds) {
    return valor(sql, binds, 0).toInt();
}

QString nl() { return QStringLiteral("\n"); }
QString u(const char* texto) { return QString::fromUtf8(texto); }

ResultadoVerificacao recusa(const QString& texto, ui::MsgDlgType tipo, QWidget* foco = nullptr) {
    return Recusa{texto, tipo, foco, {}, {}};
}
ResultadoVerificacao recusaCaixa(const QString& texto, const QString& titulo) {
    return Recusa{texto, ui::mtWarning, nullptr, titulo, {}};
}
constexpr std::nullopt_t segue = std::nullopt;

QString enderecoRecusado(db::Query& q, const QString& cepFalta, const QString& cidadeFalta) {
    if (q.fieldByName("CEP").isNull()) return cepFalta;
    if (q.fieldByName("CODIGO_CIDADE").isNull())
        return u("Verifique o cadastro de CEP!") + nl() + cidadeFalta + nl() + QStringLiteral("CEP: ") +
               q.fieldByName("CEP").asString();
    if (q.fieldByName("CODIGO_MUNICIPIO_IBGE").isNull())
        return u("Verifique o cadastro de cidade!") + nl() + u("Código do município no IBGE não informado!") + nl() +
               QStringLiteral("Cidade: ") + q.fieldByName("CODIGO_CIDADE").asString() +
               QStringLiteral(" - ") + q.fieldByName("NOME").asString();
    return {};
}

// One save: the window, the row and what the checks learn on the way.
struct GravacaoPedido {
    TF_DigitacaoPedido& w;
    Regra r;
    TF_DigitacaoPedidoDetalhe* janela;
    QVariant pedido, empresa, cliente, representante, categoria;
    int modalidade = 0;
    QVariant regiao, tabela, condicao, especie;
    bool retornoTerceiro = false;

    GravacaoPedido(TF_DigitacaoPedido& window, db::DataSet& row)
        : w(window),
          r{row},
          janela(F_DigitacaoPedidoDetalhe),
          pedido(r.v("SEQUENCIAL_PEDIDO")),
          empresa(window.EmpresaSelecionada()),
          cliente(r.v("CODIGO_CLIENTE")),
          representante(r.v("CODIGO_REPRESENTANTE")),
          categoria(r.v("SEQUENCIAL_CATEGORIA_PEDIDO")) {}

    QVariant parametro(const char* campo) const {
        db::Field* f = w.Q_Parametros.active() && !w.Q_Parametros.isEmpty()
                           ? w.Q_Parametros.findField(QString::fromLatin1(campo))
                           : nullptr;
        return f ? f->value() : QVariant();
    }
    int permissao(const char* campo) const {
        db::Field* f = w.Q_VerificaPermissao.active() && !w.Q_VerificaPermissao.isEmpty()
                           ? w.Q_VerificaPermissao.findField(QString::fromLatin1(campo))
                           : nullptr;
        return f ? int(f->asInteger()) : 0;
    }
    bool filtroPorRegiao() const { return w.vFiltro_digitacao_pedido == u"R"; }
    bool filtroPorEquipe() const { return w.vFiltro_digitacao_pedido == u"E"; }

    // The category is active (the rule tells the clerk itself).
    ResultadoVerificacao categoriaAtiva() {
        if (!(r.edicao() && !r.alterado("SEQUENCIAL_CATEGORIA_PEDIDO")) && !CategoriaPedidoAtiva(categoria.toDouble()))
            return Recusa{QString(), ui::mtWarning, janela ? janela->DBEdit3 : nullptr, {}, {}};
        return segue;
    }

    // Who pays the freight follows its mode.
    ResultadoVerificacao pagadorDoFrete() {
        modalidade = r.v("CODIGO_MODALIDADE_FRETE").toInt();
        r.set("TIPO_FRETE",
              modalidade == 1 || modalidade == 2 || modalidade == 4 ? QStringLiteral("F") : QStringLiteral("C"));
        return segue;
    }

    // Every item has an ICMS group for the new category.
    ResultadoVerificacao gruposIcmsDaCategoria() {
        if (!(r.edicao() && !r.nulo("SEQUENCIAL_CATEGORIA_PEDIDO") && r.alterado("SEQUENCIAL_CATEGORIA_PEDIDO")))
            return segue;
        db::Query itens(DataBaseName());
        itens.open(QString::fromUtf8(kSqlItensSemGrupoIcms), {{QStringLiteral("DESTINO"), r.v("CODIGO_REGIAO_UF")},
                                                              {QStringLiteral("CATEGORIA"), categoria},
                                                              {QStringLiteral("PEDIDO"), pedido}});
        QStringList faltam;
        QString grupo;
        for (itens.first(); !itens.eof(); itens.next()) {
            grupo = itens.fieldByName("CODIGO_GRUPO_ICMS").asString();
            if (itens.fieldByName("REGRAS").asInteger() == 0)
                faltam << itens.fieldByName("CODIGO_PRODUTO").asString() + QStringLiteral(" ") +
                              itens.fieldByName("DESCRICAO").asString().left(20);
        }
        if (faltam.isEmpty()) return segue;
        return recusaCaixa(
            u("Operação cancelada! Os seguintes itens não possuem grupo de icms informado para a categoria ") +
                categoria.toString() + QStringLiteral(" e destino ") + r.s("CODIGO_REGIAO_UF") + nl() +
                QStringLiteral("Grupo ICMS: ") + grupo + nl() + QStringLiteral("Produtos: ") + nl() + faltam.join(nl()),
            w.caption());
    }

    // The addresses of the customer's entity and of the customer are complete.
    ResultadoVerificacao enderecosDoCliente() {
        if (cliente.isNull()) return segue;
        db::Query ent(DataBaseName());
        ent.open(QString::fromUtf8(kSqlEnderecoEntidadeCliente), {{QStringLiteral("CLIENTE"), cliente}});
        if (!ent.isEmpty()) {
            ent.last();
            const QString falta = enderecoRecusado(
                ent, u("Verifique o cadastro de entidade!") + nl() + u("CEP da entidade do cliente não informado!"),
                u("Cidade não informada para o CEP da entidade do cliente!"));
            if (!falta.isEmpty()) return recusa(falta, ui::mtWarning);
        }
        db::Query cli(DataBaseName());
        cli.open(QString::fromUtf8(kSqlEnderecoCliente), {{QStringLiteral("CLIENTE"), cliente}});
        if (!cli.isEmpty()) {
            const QString falta = enderecoRecusado(cli,
                                                   u("Verifique o detalhe do cliente no cadastro de entidade!") + nl() +
                                                       u("CEP do cliente não informado!"),
                                                   u("Cidade não informada para o CEP do cliente!"));
            if (!falta.isEmpty()) return recusa(falta, ui::mtWarning);
        }
        return segue;
    }

    // The sales region: the customer's when the order has none.
    ResultadoVerificacao regiaoDeVenda() {
        if (r.nulo("SEQUENCIAL_REGIAO_VENDA") || r.n("SEQUENCIAL_REGIAO_VENDA") == 0) {
            const QVariant doCliente =
                BuscaValor(QStringLiteral("ZELTA_FIN.CLIENTE"), QStringLiteral("SEQUENCIAL_REGIAO_VENDA"),
                           QStringLiteral("CODIGO_CLIENTE"), QString(), cliente);
            if (doCliente.isNull())
                return recusa(u(" Este cliente não tem uma região de venda cadastrada.") + nl() +
                                  u(" Cadastre uma região para o cliente ou informe uma região ") + nl() +
                                  u(" na tela de seleção de pedidos."),
                              ui::mtInformation);
            r.set("SEQUENCIAL_REGIAO_VENDA", doCliente);
        }
        regiao = r.v("SEQUENCIAL_REGIAO_VENDA");
        return segue;
    }

    // A reserved invoice number has its series.
    ResultadoVerificacao numeroReservado() {
        // The panel's own switch: it sits on a page that need not be the one in front.
        if (!janela || janela->pnlNumeroReservado->isHidden()) return segue;
        if (r.n("NUMERO_RESERVADO_NOTA") > 0 && r.s("SERIE_RESERVADO_NOTA").trimmed().isEmpty())
            return recusa(u("O Campo Número Nota  Fiscal Reservado foi preenchido e o campo série está vazio! Por "
                            "Favor Verifique!"),
                          ui::mtWarning);
        w.geraRegistroNumeroReservado();
        return segue;
    }

    // The region is allowed for the user.
    ResultadoVerificacao regiaoDoUsuario() {
        if (!filtroPorRegiao()) return segue;
        const int achou = permissao("VISUALIZAR_PEDIDOS") != 0
                              ? conta(kSqlRegiaoExiste, {{QStringLiteral("REGIAO"), regiao}})
                              : conta(kSqlRegiaoDoUsuario, {{QStringLiteral("REGIAO"), regiao}});
        if (achou == 0) return recusa(u("Região de Venda não permitida para o usuário! "), ui::mtError);
        return segue;
    }

    // The sales team is the user's and the representative is in it.
    ResultadoVerificacao equipeDeVenda() {
        if (!filtroPorEquipe()) {
            r.set("ID_EQUIPE_VENDA", QVariant());
            return segue;
        }
        if (r.s("CODIGO_EQUIPE_VENDA").trimmed().isEmpty())
            return recusa(u("Atenção! É Obrigatório informar a Equipe de Venda. Por favor verifique."),
                          ui::mtInformation);
        db::Query equipe(DataBaseName());
        equipe.open(QString::fromUtf8(kSqlEquipeDoUsuario), {{QStringLiteral("CODIGO"), r.n("CODIGO_EQUIPE_VENDA")}});
        if (equipe.isEmpty())
            return recusa(u("O usuário \"") + UsuarioAtual() + u("\" não possui permissão de cadastro de pedidos") +
                              nl() + u("na Equipe de Venda informada ou a equipe de venda não existe.") + nl() + nl() +
                              u("Informe uma Equipe de Venda válida!"),
                          ui::mtInformation, janela ? janela->dbEquipeVenda : nullptr);
        r.set("ID_EQUIPE_VENDA", equipe.fieldByName("ID_EQUIPE_VENDA").value());
        r.set("DESCRICAO_EQUIPE_VENDA", equipe.fieldByName("DESCRICAO").value());
        if (conta(kSqlRepresentanteDaEquipe, {{QStringLiteral("CODIGO"), r.n("CODIGO_EQUIPE_VENDA")},
                                              {QStringLiteral("ENTIDADE"), r.v("CODIGO_ENTIDADE_REPRESENTANTE")}}) == 0)
            return recusa(u("Este representante não existe ou não está relacionado") + nl() +
                              u("com a Equipe de Venda informada !"),
                          ui::mtWarning, janela ? janela->DBEdit1 : nullptr);
        return segue;
    }

    // Another order of the customer for the same delivery day goes on only when the clerk says so.
    ResultadoVerificacao pedidoDuplicado() {
        if (w.duplicidadeRespondida_) return segue;
        if (parametro("VALIDAR_DUPLICIDADE_PEDIDO").toInt() != 1 || !(r.edicao() || r.insercao())) return segue;
        db::Query outro(DataBaseName());
        outro.open(QString::fromUtf8(kSqlPedidoMesmaEntrega), {{QStringLiteral("PEDIDO"), pedido},
                                                               {QStringLiteral("EMPRESA"), empresa},
                                                               {QStringLiteral("CLIENTE"), cliente},
                                                               {QStringLiteral("ENTREGA"), r.v("DATA_ENTREGA")}});
        if (!outro.isEmpty() &&
            ui::Dialogs::messageDlg(u("Esse cliente já possui pedido para a entrega no dia ") +
                                        outro.fieldByName("DATA_ENTREGA").asDateTime().toString(QStringLiteral("dd/MM/yyyy")) +
                                        u(". Este pedido foi digitado em ") +
                                        outro.fieldByName("DATA").asDateTime().toString(QStringLiteral("dd/MM/yyyy")) +
                                        u("! Deseja continuar?"),
                                    ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
            return Recusa{};
        return segue;
    }

    // Neither the customer nor the remittance customer is blocked.
    ResultadoVerificacao clienteBloqueado() {
        if (r.s("TIPO_ESPECIE_COBRANCA") == u"CT") return segue;
        if (valor(kSqlUltimoBloqueio, {{QStringLiteral("CLIENTE"), cliente}}).toString().startsWith(QLatin1Char('B')))
            return recusa(u("Não é possível realizar esta operação com um Cliente Bloqueado!"), ui::mtError);
        if (valor(kSqlUltimoBloqueio, {{QStringLiteral("CLIENTE"), r.v("CODIGO_CLIENTE_REMESSA")}}).toString() ==
            u"B|7")
            return recusa(u("Não é possível gravar o Pedido porque o Cliente da Nota de Remessa está \"NEGATIVADO - "
                            "INATIVO NA SEFAZ\"!"),
                          ui::mtError);
        return segue;
    }

    ResultadoVerificacao clienteDoRepresentante() {
        if (conta(kSqlClienteDoRepresentante,
                  {{QStringLiteral("CLIENTE"), cliente}, {QStringLiteral("REPRESENTANTE"), representante}}) == 0)
            return recusa(u("Esse Cliente não é deste Representante!"), ui::mtError);
        return segue;
    }

    // The price table's id by its number.
    ResultadoVerificacao tabelaDePreco() {
        const bool descentralizada = parametro("TABELA_PRECO_DESCENTRALIZADA").toInt() == 1;
        r.set("SEQUENCIAL_TABELA_PRECO", valor(kSqlTabelaPorNumero,
                                               {{QStringLiteral("NUMERO"), r.v("NUMERO_TABELA")},
                                                {QStringLiteral("DESCENTRALIZADA"), descentralizada ? 1 : 0},
                                                {QStringLiteral("EMPRESA"), empresa}},
                                               0));
        tabela = r.v("SEQUENCIAL_TABELA_PRECO");
        return segue;
    }

    ResultadoVerificacao tabelaBloqueada() {
        if (valor(kSqlSituacaoTabela, {{QStringLiteral("TABELA"), tabela}}).toString() == u"B")
            return recusa(u("Não é possível realizar esta operação com uma Tabela Bloqueada!"), ui::mtError);
        return segue;
    }

    // The table is the representative's or the customer's.
    ResultadoVerificacao tabelaDoRepresentante() {
        if (janela && janela->B_TabelaPreco->isEnabled() && (r.edicao() || r.insercao()) &&
            conta(kSqlTabelaDoRepresentanteOuCliente, {{QStringLiteral("TABELA"), tabela},
                                                       {QStringLiteral("REPRESENTANTE"), representante},
                                                       {QStringLiteral("CLIENTE"), cliente}}) == 0)
            return recusa(u("Essa Tabela de Preço não pertence a este Representante!"), ui::mtWarning);
        return segue;
    }

    // The payment condition is allowed for the customer's situation and fits the price table.
    ResultadoVerificacao condicaoDePagamento() {
        r.set(
            "SEQUENCIAL_CONDICAO_PAGAMENTO",
            BuscaValor(QStringLiteral("ZELTA_VEN.CONDICAO_PAGAMENTO"), QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"),
                       QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"), QString(), r.v("CODIGO_CONDICAO_PAGAMENTO")));
        condicao = r.v("SEQUENCIAL_CONDICAO_PAGAMENTO");
        if (conta(kSqlCondicaoDaSituacao, {{QStringLiteral("CONDICAO"), condicao},
                                           {QStringLiteral("CLIENTE"), cliente},
                                           {QStringLiteral("EMPRESA"), r.v("CODIGO_EMPRESA")}}) == 0)
            return recusa(u("Esta Condição de Pagamento não é autorizada para este Cliente!"), ui::mtError);
        if (conta(kSqlCondicaoDaTabela,
                  {{QStringLiteral("NUMERO"), r.v("NUMERO_TABELA")}, {QStringLiteral("CONDICAO"), condicao}}) == 0)
            return recusa(u("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"),
                          ui::mtWarning);
        return segue;
    }

    // The collection species is the customer's or the representative's.
    ResultadoVerificacao especieDeCobranca() {
        especie = r.v("ID_ESPECIE_COBRANCA");
        if (parametro("BUSCA_ESPECIE_COBRANCA_VENDA").toInt() != 0) return segue;
        if (janela && janela->especie_pagamento_cliente) {
            if (conta(kSqlEspecieDoCliente, {{QStringLiteral("CLIENTE"), cliente},
                                             {QStringLiteral("ESPECIE"), especie},
                                             {QStringLiteral("CONDICAO"), condicao}}) == 0) {
                TF_DigitacaoPedidoDetalhe* j = janela;
                return Recusa{u("Essa Espécie Cobrança não é autorizada para este Cliente ou não permitida para a "
                                "Condição de Pagamento!"),
                              ui::mtError,
                              j->DBEdit11,
                              {},
                              [j] {
                                  j->DBEdit11->setEnabled(true);
                                  j->DBEdit11->setStyleSheet(QStringLiteral("background-color: white"));
                              }};
            }
        } else if (conta(kSqlEspecieDoRepresentante, {{QStringLiteral("REPRESENTANTE"), representante},
                                                      {QStringLiteral("ESPECIE"), especie},
                                                      {QStringLiteral("CONDICAO"), condicao}}) == 0) {
            return recusa(
                u("Essa Espécie Cobrança não é desse Representante ou não permitida para a Condição de Pagamento!"),
                ui::mtError);
        }
        return segue;
    }

    // Region rules: the species of the region, the agent of the region, the region of the user.
    ResultadoVerificacao regrasDaRegiao() {
        if (!filtroPorRegiao()) return segue;
        w.Q_EspecieCobranca.open({{QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), regiao}});
        if (!w.Q_EspecieCobranca.isEmpty() &&
            !w.Q_EspecieCobranca.locate(QStringLiteral("ID_ESPECIE_COBRANCA"), especie))
            return recusa(u("Espécie de Cobrança não permitida para esta Região de Venda! "), ui::mtError);
        const bool agenteDaRegiao =
            conta(kSqlAgenteDaRegiao, {{QStringLiteral("REGIAO"), regiao},
                                       {QStringLiteral("REPRESENTANTE"), r.v("CODIGO_ENTIDADE_REPRESENTANTE")}}) > 0;
        const bool regiaoDoUsuario = conta(kSqlRegiaoDoUsuarioSemEspacos, {{QStringLiteral("REGIAO"), regiao}}) > 0;
        if (permissao("VISUALIZAR_PEDIDOS") != 0) {
            if (!agenteDaRegiao)
                return recusa(u("Este agente não é permitido para a região do cliente!"), ui::mtInformation);
            if (permissao("VISUALIZAR_REGIOES") == 0 && !regiaoDoUsuario)
                return recusa(u("Região de Venda não permitida para o usuário!") + nl() +
                                  u("Usuário sem permissão de visualizar todas as regiões de venda"),
                              ui::mtInformation);
        } else if (!agenteDaRegiao || !regiaoDoUsuario) {
            return recusa(
                u("Este não é um agente válido ou ") + nl() + u("Região de Venda não permitida para o usuário! "),
                ui::mtInformation);
        }
        return segue;
    }

    // The category is allowed for the agent, the customer or either, and for the company.
    ResultadoVerificacao categoriaPermitida() {
        const int filtroCategoria = valor(kSqlFiltroCategoria, {{QStringLiteral("EMPRESA"), empresa}}, 0).toInt();
        db::Query cat(DataBaseName());
        cat.sql().setText(SqlCategoriaPermitida(filtroCategoria));
        const std::pair<const char*, QVariant> binds[] = {{"CATEGORIA", categoria},
                                                          {"REPRESENTANTE", representante},
                                                          {"CLIENTE", cliente},
                                                          {"EMPRESA", r.v("CODIGO_EMPRESA")}};
        for (const auto& [nome, v] : binds)
            if (db::Parameter* p = cat.findParam(QString::fromLatin1(nome))) p->setValue(v);
        cat.open();
        if (cat.isEmpty())
            return recusa(
                filtroCategoria == 0
                    ? u("Categoria de Pedido inválida para o Agente ou não permitida para a empresa do  Pedido!")
                : filtroCategoria == 1
                    ? u("Categoria de Pedido inválida para o Cliente ou não permitida para a empresa do  Pedido!")
                    : u("Categoria de Pedido inválida para o Agente/Cliente! ou não permitida para a empresa do  "
                        "Pedido!"),
                ui::mtInformation);
        retornoTerceiro = cat.fieldByName("RETORNO").asInteger() == 1;
        return segue;
    }

    // The customer is the agent's; a processing return needs the owner's warehouse.
    ResultadoVerificacao clienteDoAgente() {
        if (conta(kSqlClienteDoRepresentante, {{QStringLiteral("CLIENTE"), r.v("CODIGO_ENTIDADE_CLIENTE")},
                                               {QStringLiteral("REPRESENTANTE"), representante}}) == 0)
            return recusa(u("Este Cliente não pertence ao Agente informado! "), ui::mtInformation);
        if (retornoTerceiro &&
            conta(kSqlAlmoxarifadoDeTerceiro, {{QStringLiteral("ENTIDADE"), r.v("CODIGO_ENTIDADE_CLIENTE")}}) == 0)
            return recusa(u("Não existe almoxarifado cadastrado com o tipo 'Estoque de Terceiro' para o terceiro ") +
                              r.s("CODIGO_ENTIDADE_CLIENTE") + QStringLiteral(" - ") + r.s("RAZAO_SOCIAL_CLIENTE"),
                          ui::mtError);
        return segue;
    }

    // An order in shipment keeps a category of the same entry-consistency setting.
    ResultadoVerificacao categoriaEmExpedicao() {
        if (!(r.edicao() && (r.s("SITUACAO_PED") == u"Expedido" || r.s("SITUACAO_PED") == u"Em Expedição") &&
              r.alterado("SEQUENCIAL_CATEGORIA_PEDIDO")))
            return segue;
        const QVariant antiga = r.antigo("SEQUENCIAL_CATEGORIA_PEDIDO");
        if (valor(kSqlConsistenciaEntrada, {{QStringLiteral("C"), antiga}}, 0).toInt() ==
            valor(kSqlConsistenciaEntrada, {{QStringLiteral("C"), categoria}}, 0).toInt())
            return segue;
        return recusa(u("Não é permitido alterar a Categoria Pedido ") + antiga.toString() + u(" para categoria ") +
                          categoria.toString() + u(", pois divergem no parâmetro Gera Consistência Entrada.") + nl() +
                          u("Informe uma categoria com o parâmetro Gera Consistência Entrada, parametrizado conforme a "
                            "categoria anterior, ou caso ") +
                          nl() +
                          u("seja necessário gere um novo pedido com a categoria desejada, e transfira as caixas "
                            "expedidas pelo programa de ") +
                          u("\"Exportação Produtos Expedidos\"."),
                      ui::mtInformation);
    }

    // Credit and the limit per order.
    ResultadoVerificacao limitesDeCredito() {
        if (!janela) return segue;
        if ((r.insercao() && !r.d("VALOR_TOTAL").isZero()) ||
            (r.edicao() && (r.alterado("VALOR_TOTAL") || r.alterado("CODIGO_CLIENTE") ||
                            r.alterado("SEQUENCIAL_CATEGORIA_PEDIDO")))) {
            if (janela->UltrapassouLimiteCredito(0, 0))
                return recusaCaixa(u("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !"),
                                   u(".:: Advertência ::."));
        }
        if (janela->UltrapassouLimitePedido(0))
            return recusaCaixa(u("Valor do Pedido Ultrapassou o limite por pedido do Cliente !"),
                               u(".:: Advertência ::."));
        return segue;
    }

    ResultadoVerificacao tetosDeDesconto() {
        if (!janela) return segue;
        if (!janela->promocional_ate.isZero() && r.d("DESCONTO_PROMOCIONAL") > janela->promocional_ate)
            return recusa(u("O desconto promocional informado é maior que o desconto promocional máximo permitido."),
                          ui::mtError);
        if (!janela->especial_ate.isZero() && r.d("DESCONTO_ESPECIAL") > janela->especial_ate)
            return recusa(u("O desconto especial informado é maior que o desconto especial máximo permitido."),
                          ui::mtError);
        if (!janela->financeiro_ate.isZero() && r.d("DESCONTO_DUPLICATA") > janela->financeiro_ate)
            return recusa(u("O desconto financeiro informado é maior que o desconto financeiro máximo permitido."),
                          ui::mtError);
        return segue;
    }

    // The delivery place chosen in the window.
    ResultadoVerificacao localDeEntrega() {
        if (!janela) return segue;
        const QVariant local = janela->DBLookupComboBox2->keyValue();
        r.set("SEQUENCIAL_LOCAL_ENTREGA",
              local.isValid() && !local.isNull() && janela->Q_LocalEntrega.active() && !janela->Q_LocalEntrega.isEmpty()
                  ? janela->Q_LocalEntrega.fieldByName("SEQUENCIAL_LOCAL_ENTREGA").value()
                  : QVariant());
        return segue;
    }

    // The commercial section is one of the customer's.
    ResultadoVerificacao secaoComercial() {
        if (conta(kSqlSecoesDoCliente, {{QStringLiteral("CLIENTE"), cliente}}) > 0 && !r.nulo("ID_SECAO_COMERCIAL")) {
            if (conta(kSqlSecaoDoCliente, {{QStringLiteral("CLIENTE"), cliente},
                                           {QStringLiteral("SECAO"), r.v("ID_SECAO_COMERCIAL")}}) == 0)
                return recusa(u("Seção inválida para o cliente informado !"), ui::mtError);
        } else {
            r.set("ID_SECAO_COMERCIAL", QVariant());
        }
        return segue;
    }

    // The SUFRAMA registration is still valid when the category checks it.
    ResultadoVerificacao suframa() {
        if (valor(kSqlValidaSuframa, {{QStringLiteral("C"), categoria}}, 0).toInt() != 1) return segue;
        const QVariant validade = valor(kSqlSuframaVencida, {{QStringLiteral("CLIENTE"), cliente}});
        if (validade.isNull()) return segue;
        if (janela) janela->Categoria_OK = false;
        return recusa(u("A data de validade SUFRAMA deste cliente venceu dia ") +
                          validade.toDateTime().toString(QStringLiteral("dd/MM/yyyy")) +
                          u("!\r\nAtualize o cadastro do Cliente ou escolha outra Categoria de Pedido que não valide "
                            "clientes suframa."),
                      ui::mtError);
    }

    // A grouped platform order may not change once its grouped order was billed.
    ResultadoVerificacao pedidoAgrupado() {
        if (!(r.edicao() && janela && !janela->modifica_item && r.n("PEDIDO_PLATAFORMA") == 1 &&
              LeConfiguracao(QStringLiteral("UTILIZA_PEDIDO_PLATAFORMA")).toString() == u"1"))
            return segue;
        const int temDistribuicao = conta(kSqlDistribuicoesDoPedido, {{QStringLiteral("PEDIDO"), pedido}});
        const int temNota = conta(kSqlDistribuicoesFaturadas, {{QStringLiteral("PEDIDO"), pedido}});
        if (temDistribuicao != 0 && temNota == 1)
            return recusa(
                u("Alteração não permitida! O Pedido já foi agrupado pelo programa de Agrupamento de Pedidos!"),
                ui::mtError);
        return segue;
    }

    // A billed order whose NF-e went out may not change situation.
    ResultadoVerificacao situacaoDoFaturado() {
        if (!(r.edicao() && r.alterado("SITUACAO"))) return segue;
        const QVariant nfe = valor(kSqlSituacaoNfeDoPedido, {{QStringLiteral("PEDIDO"), pedido}});
        if (r.s("SITUACAO") == u"F" && !nfe.isNull() && nfe.toString() != u"D")
            return recusa(u("Alteração não permitida! O Pedido já foi faturado e a Nota Fiscal transmitida!"),
                          ui::mtError);
        return segue;
    }

    // The export port of an indirect-export category exists.
    ResultadoVerificacao portoDeExportacao() {
        if (janela && janela->PageControl1->isTabVisible(janela->PageControl1->indexOf(janela->Tab_Exp)) &&
            janela->Q_Item_Pedido.active() && !janela->Q_Item_Pedido.isEmpty() &&
            valor(kSqlExportacaoIndireta, {{QStringLiteral("C"), categoria}}, 0).toInt() > 0 &&
            !r.nulo("SEQUENCIAL_PORTO") &&
            conta(kSqlPortoExiste, {{QStringLiteral("PORTO"), r.v("SEQUENCIAL_PORTO")}}) == 0) {
            janela->PageControl1->setCurrentIndex(janela->PageControl1->indexOf(janela->Tab_Exp));
            return recusa(u("ATENÇÃO: O campo Porto de Origem na aba Exportação precisa ser preenchido com um valor "
                            "válido! Por favor verifique."),
                          ui::mtWarning, janela->DBEdit14);
        }
        return segue;
    }

    // The customer's standing in the tax registry.
    ResultadoVerificacao cadastroSefazDoCliente() {
        if ((r.insercao() ||
             (r.edicao() && (r.alterado("CODIGO_CLIENTE") || r.alterado("SEQUENCIAL_CATEGORIA_PEDIDO")))) &&
            janela && janela->ativaConsultaSEFAZ(categoria.toDouble())) {
            const QString letra = w.SituacaoCadastroSefaz(cliente, empresa);
            r.set("SITUACAO_SINTEGRA", letra);
            janela->txtSituacaoConsultaSefaz->setText(letra == u"H"   ? u("HABILITADO")
                                                      : letra == u"B" ? u("NÃO HABILITADO - VENDA BLOQUEADA!")
                                                                      : u("Não foi possível consultar..."));
            janela->btnHabilitaPedido->setEnabled(letra == u"N");
        }
        return segue;
    }

    // The remittance customer's standing in the tax registry.
    ResultadoVerificacao cadastroSefazDaRemessa() {
        if (r.insercao() ||
            (r.edicao() && (r.alterado("CODIGO_CLIENTE_REMESSA") || r.alterado("SEQUENCIAL_CATEGORIA_PEDIDO"))))
            w.ConsultaClienteNotaRemessaSituacaoSEFAZ();
        return segue;
    }

    // A re-billed order is marked so and needs its sales team.
    ResultadoVerificacao origemRefaturado() {
        if (w.origem == u"BO") r.set("ORIGEM", QStringLiteral("R"));
        if (filtroPorEquipe() && r.s("ORIGEM") == u"R" && r.nulo("CODIGO_EQUIPE_VENDA"))
            return recusa(u("Atenção! Informe a Equipe de Venda!"), ui::mtWarning);
        return segue;
    }

    // The discount of the commercial agreement that fits the order.
    ResultadoVerificacao acordoComercial() {
        if (!(r.insercao() ||
              (r.edicao() && (r.alterado("CODIGO_EMPRESA") || r.alterado("CODIGO_CLIENTE") ||
                              r.alterado("CODIGO_REPRESENTANTE") || r.alterado("ID_ESPECIE_COBRANCA") ||
                              r.alterado("SEQUENCIAL_CONDICAO_PAGAMENTO") || r.alterado("ID_SECAO_COMERCIAL")))))
            return segue;
        w.Q_AcordoComercial.open(
            {{QStringLiteral("CODIGO_EMPRESA"), r.v("CODIGO_EMPRESA")},
             {QStringLiteral("CODIGO_CLIENTE"), cliente},
             {QStringLiteral("CODIGO_REPRESENTANTE"), representante},
             {QStringLiteral("SEQ_ESPECIE_COBRANCA"), especie},
             {QStringLiteral("SEQ_CONDICAO_PAGAMENTO"), condicao},
             {QStringLiteral("ID_SECAO_COMERCIAL"), r.nulo("ID_SECAO_COMERCIAL") ? 0 : r.n("ID_SECAO_COMERCIAL")}});
        const bool achou = !w.Q_AcordoComercial.isEmpty();
        r.set("CONDICAO_DESCONTO_VALOR",
              achou ? w.Q_AcordoComercial.fieldByName("CONDICAO_DESCONTO_VALOR").value() : QVariant());
        r.set(
            "CONDICAO_DESCONTO_ACRESCER",
            achou ? w.Q_AcordoComercial.fieldByName("CONDICAO_DESCONTO_ACRESCER").value() : QVariant());
        return segue;
    }

    // The return note the category requires.
    ResultadoVerificacao notaDeDevolucao() {
        if (janela && janela->pnlNotaDevolucao->isVisibleTo(janela) && r.nulo("NOTA_DEVOLUCAO"))
            return recusa(
                u("Atenção! Categoria utilizada exige que a nota de devolução seja informada! Por Favor verifique!"),
                ui::mtError, janela->DBNotaDevolucao);
        return segue;
    }

    // The sales sector of the region.
    ResultadoVerificacao setorDeVenda() {
        if (regiao.toDouble() != 0)
            r.set("SEQUENCIAL_SETOR_VENDA",
                  BuscaValor(QStringLiteral("ZELTA_FIN.REGIAO_VENDA"), QStringLiteral("SEQUENCIAL_SETOR_VENDA"),
                             QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), QString(), regiao));
        return segue;
    }

    // The store-network distribution goes when it is switched off.
    ResultadoVerificacao distribuicaoDaRede() {
        const QVariant antiga = r.insercao() ? QVariant(0) : r.antigo("DISTRIBUICAO_REDE");
        if (r.n("DISTRIBUICAO_REDE") == 0 && antiga.toInt() == 1) {
            db::Query apaga(DataBaseName());
            apaga.sql().setText(QString::fromUtf8(kDelDistribuicaoRede));
            apaga.paramByName(QStringLiteral("PEDIDO")).setValue(pedido);
            apaga.execSql();
        }
        return segue;
    }

    // The delivery date the export layout requires.
    ResultadoVerificacao dataDeEntrega() {
        const int layout = parametro("LAYOUT_EXPORTACAO_DADOS").toInt();
        if (!((layout == 3 || layout == 5) && r.nulo("DATA_ENTREGA"))) return segue;
        TF_DigitacaoPedidoDetalhe* j = janela;
        return Recusa{u("É necessário informar a data de entrega!"),
                      ui::mtInformation,
                      j ? j->ZozazoDBDateTimeEdit1 : nullptr,
                      {},
                      [j] {
                          if (j) j->CheckBox1->setChecked(true);
                      }};
    }

    // The entities of the customer and of the agent are active.
    ResultadoVerificacao entidadesAtivas() {
        if (!cliente.isNull() && cliente.toDouble() != 0 &&
            !EntidadeAtiva(BuscaValor(QStringLiteral("ZELTA_FIN.CLIENTE"), QStringLiteral("ID_ENTIDADE"),
                                      QStringLiteral("CODIGO_CLIENTE"), QString(), cliente)
                               .toDouble()))
            return recusa(
                u("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
                ui::mtError);
        if (!representante.isNull() &&
            !EntidadeAtiva(BuscaValor(QStringLiteral("ZELTA_VEN.REPRESENTANTE"), QStringLiteral("ID_ENTIDADE"),
                                      QStringLiteral("CODIGO_REPRESENTANTE"), QString(), representante)
                               .toDouble()))
            return recusa(
                u("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
                ui::mtError);
        return segue;
    }

    // Freight is charged to the customer only for modes 0 and 3.
    ResultadoVerificacao freteCobrado() {
        if (modalidade != 0 && modalidade != 3 && r.n("COBRAR_FRETE_VENDA") == 1)
            return recusa(u("Atenção! Só é permitido cobrar frete do cliente caso a modalidade for ZERO ou TRÊS! "),
                          ui::mtError);
        return segue;
    }

    // The save rules, in the order they run.
    Verificacoes lista() {
        using Metodo = ResultadoVerificacao (GravacaoPedido::*)();
        static const std::pair<const char*, Metodo> kRegras[] = {
            {"categoriaAtiva", &GravacaoPedido::categoriaAtiva},
            {"pagadorDoFrete", &GravacaoPedido::pagadorDoFrete},
            {"gruposIcmsDaCategoria", &GravacaoPedido::gruposIcmsDaCategoria},
            {"enderecosDoCliente", &GravacaoPedido::enderecosDoCliente},
            {"regiaoDeVenda", &GravacaoPedido::regiaoDeVenda},
            {"numeroReservado", &GravacaoPedido::numeroReservado},
            {"regiaoDoUsuario", &GravacaoPedido::regiaoDoUsuario},
            {"equipeDeVenda", &GravacaoPedido::equipeDeVenda},
            {"pedidoDuplicado", &GravacaoPedido::pedidoDuplicado},
            {"clienteBloqueado", &GravacaoPedido::clienteBloqueado},
            {"clienteDoRepresentante", &GravacaoPedido::clienteDoRepresentante},
            {"tabelaDePreco", &GravacaoPedido::tabelaDePreco},
            {"tabelaBloqueada", &GravacaoPedido::tabelaBloqueada},
            {"tabelaDoRepresentante", &GravacaoPedido::tabelaDoRepresentante},
            {"condicaoDePagamento", &GravacaoPedido::condicaoDePagamento},
            {"especieDeCobranca", &GravacaoPedido::especieDeCobranca},
            {"regrasDaRegiao", &GravacaoPedido::regrasDaRegiao},
            {"categoriaPermitida", &GravacaoPedido::categoriaPermitida},
            {"clienteDoAgente", &GravacaoPedido::clienteDoAgente},
            {"categoriaEmExpedicao", &GravacaoPedido::categoriaEmExpedicao},
            {"limitesDeCredito", &GravacaoPedido::limitesDeCredito},
            {"tetosDeDesconto", &GravacaoPedido::tetosDeDesconto},
            {"localDeEntrega", &GravacaoPedido::localDeEntrega},
            {"secaoComercial", &GravacaoPedido::secaoComercial},
            {"suframa", &GravacaoPedido::suframa},
            {"pedidoAgrupado", &GravacaoPedido::pedidoAgrupado},
            {"situacaoDoFaturado", &GravacaoPedido::situacaoDoFaturado},
            {"portoDeExportacao", &GravacaoPedido::portoDeExportacao},
            {"cadastroSefazDoCliente", &GravacaoPedido::cadastroSefazDoCliente},
            {"cadastroSefazDaRemessa", &GravacaoPedido::cadastroSefazDaRemessa},
            {"origemRefaturado", &GravacaoPedido::origemRefaturado},
            {"acordoComercial", &GravacaoPedido::acordoComercial},
            {"notaDeDevolucao", &GravacaoPedido::notaDeDevolucao},
            {"setorDeVenda", &GravacaoPedido::setorDeVenda},
            {"distribuicaoDaRede", &GravacaoPedido::distribuicaoDaRede},
            {"dataDeEntrega", &GravacaoPedido::dataDeEntrega},
            {"entidadesAtivas", &GravacaoPedido::entidadesAtivas},
            {"freteCobrado", &GravacaoPedido::freteCobrado},
        };
        Verificacoes v;
        v.reserve(std::size(kRegras));
        for (const auto& [nome, metodo] : kRegras) v.push_back({nome, [this, m = metodo] { return (this->*m)(); }});
        return v;
    }
};

} // namespace

void TF_DigitacaoPedido::MainTableBeforePost(db::DataSet& dataSet) {
    // An answer given before this save serves this save only.
    const auto esquece = qScopeGuard([this] { duplicidadeRespondida_ = false; });
    if (vSelecao || !validarGravacaoPedido) return;
    GravacaoPedido gravacao(*this, dataSet);
    if (!AplicaVerificacoes(gravacao.lista())) throw Abort();
}

void TF_DigitacaoPedido::PerguntasAntesDeGravar(db::DataSet& dataSet) {
    duplicidadeRespondida_ = false;
    if (vSelecao || !validarGravacaoPedido) return;
    if (dataSet.state() != db::State::Edit && dataSet.state() != db::State::Insert) return;
    GravacaoPedido gravacao(*this, dataSet);
    if (gravacao.pedidoDuplicado()) throw Abort();
    duplicidadeRespondida_ = true;
}

} // namespace zelta
