// The save rules of the incoming-invoice header (Q_Nota_Entrada's before-post),
// in the order they run, and the walk of a complement back to its origin.
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/list/U_Nota_Entrada_Novo.h"
#include "incoming/list/U_Nota_Entrada_Novo_p.h"
#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"

#include <QRegularExpression>

namespace zelta {

namespace {

using namespace notaentrada;

// Shows the message and ends the post without a second error box.
[[noreturn]] void recusa(const QString& texto, ui::MsgDlgType tipo = ui::mtError) {
    ui::Dialogs::messageDlg(texto, tipo, ui::mbOK);
    abort();
}

void focaSeVisivel(TF_Nota_Entrada_Detalhe_Novo* d, QWidget* controle) {
    if (d && d->isVisible() && controle && controle->isEnabled()) controle->setFocus();
}

} // namespace

TRetornoNFOrigem TF_Nota_Entrada_Novo::BuscaNFOrigem(const TRetornoNFOrigem& origem) {
    return notaentrada::BuscaNFOrigem(origem);
}

bool TF_Nota_Entrada_Novo::ModeloDocumentoEletronico() {
    const QVariant modelo = Q_Nota_Entrada.fieldByName(QStringLiteral("ID_MODELO_DOCUMENTO_EFD")).value();
    if (modelo.isNull()) return false;
    const int eletronico = BuscaValor(QStringLiteral("ZELTA_FIS.MODELO_DOCUMENTO_EFD"), QStringLiteral("ELETRONICO"),
                                      QStringLiteral("ID_MODELO_DOCUMENTO_EFD"), QString(), modelo)
                               .toInt();
    return eletronico == 1 && detalhe_ && detalhe_->edtChaveAcesso->isEnabled();
}

void TF_Nota_Entrada_Novo::Q_Nota_EntradaBeforePost(db::DataSet&) {
    db::Query& n = Q_Nota_Entrada;
    auto campo = [&n](const char* nome) -> db::Field& { return n.fieldByName(QString::fromLatin1(nome)); };
    auto texto = [&](const char* nome) { return campo(nome).asString().trimmed(); };
    TF_Nota_Entrada_Detalhe_Novo* d = detalhe_;
    const bool inserindo = n.state() == db::State::Insert;
    const bool fechada = d && d->b_conferir_nota->text() == QLatin1String("&Reabrir Nota");

    // 1. Notes of the accounting API are kept elsewhere.
    if (campo("IMPORTACAO_QUORVANE_API").asInteger() != 0 && !campo("IMPORTACAO_QUORVANE_API").isNull())
        recusa(QStringLiteral("Esse Documento foi importado pela API Contábil e não pode ser Reaberto! Para manutenção "
                              "utilizar o cadastro de Manutenção Nota Entrada! "));
    // 2. A key the tax authority refused.
    if (d) {
        const QString erro = d->ErroChaveAcessoSefaz.trimmed();
        if ((erro == QLatin1String("CANCELADA") || erro == QStringLiteral("NÃO LOCALIZADA")) && !texto("CHAVE_ACESSO_NFE").isEmpty())
            recusa(QStringLiteral("Não é permitido gravar essa Nota com a Chave de acesso ") + texto("CHAVE_ACESSO_NFE") +
                   QStringLiteral(" pois ela se encontra com a situação ") + d->ErroChaveAcessoSefaz +
                   QStringLiteral(", na SEFAZ! Por favor,verifique! "));
    }
    // 3. Series range of a rural producer's NF-e.
    if (d && d->vNFE_Produtor_Rural == 1 && !texto("SERIE").isEmpty()) {
        bool ok = false;
        const int serie = texto("SERIE").toInt(&ok);
        if (!ok || serie < 920 || serie > 969)
            recusa(QStringLiteral("Série de NF-e Produtor Rural fora do invervalo permitido (920 a 969)! Por favor, verifique "
                                  "configuração nos Parametros Comerciais, aba Faturamento!"));
    }
    // 4. The party.
    if (!vGravandoNotaImportada && d) {
        db::Field* parte = d->DBEdit1->field();
        if (!parte || parte->isNull() || parte->asString().trimmed().isEmpty())
            recusa(QStringLiteral("Informe o ") + d->Label1->text() + QStringLiteral(" para prosseguir com o cadastro da Nota de Entrada"));
    }
    // 5. The same invoice with the species in another letter case.
    {
        const bool semFornecedor = campo("CODIGO_FORNECEDOR").isNull() || campo("CODIGO_FORNECEDOR").asFloat() == 0;
        const QVariant parte = semFornecedor ? campo("CODIGO_CLIENTE").value() : campo("CODIGO_FORNECEDOR").value();
        const int iguais = db::Query::scalar(QString::fromUtf8(kSqlEspecieOutraCaixa),
                                             {{QStringLiteral("CODIGO_EMPRESA"), campo("CODIGO_EMPRESA").value()},
                                              {QStringLiteral("TIPO"), semFornecedor ? QStringLiteral("c") : QStringLiteral("f")},
                                              {QStringLiteral("PARTE"), parte},
                                              {QStringLiteral("NOTA_ENTRADA"), campo("NOTA_ENTRADA").value()},
                                              {QStringLiteral("SERIE"), campo("SERIE").asString()},
                                              {QStringLiteral("ESPECIE"), campo("ESPECIE").asString().toUpper()},
                                              {QStringLiteral("ORIGEM"), campo("ORIGEM").asString()},
                                              {QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), campo("SEQUENCIAL_NOTA_ENTRADA").value()},
                                              {QStringLiteral("ID_PROPRIEDADE_RURAL"), campo("ID_PROPRIEDADE_RURAL").value()}},
                                             0)
                                 .toInt();
        if (iguais > 0 &&
            ui::Dialogs::messageDlg(QStringLiteral("Já existe uma Nota Fiscal lançada com os dados informados, divergindo apenas "
                                                   "caracteres em maiúsculo ou minúsculo no campo \"Espécie\".\nDeseja realmente "
                                                   "gravar essa Nota Fiscal?"),
                                    ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
            abort();
    }
    // 6. Inactive parties.
    struct Parte {
        const char* codigo;
        const char* nome;
        const char* tabela;
        const char* chave;
        const char* mensagem;
    };
    const Parte partes[] = {
        {"CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "zelta_mat.fornecedor", "codigo_fornecedor",
         "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "zelta_fin.cliente", "codigo_cliente",
         "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"SEQUENCIAL_TRANSPORTADORA", "RAZAO_SOCIAL", "ZELTA_VEN.Transportadora", "Codigo_Transportadora",
         "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
        {"CODIGO_FUNCIONARIO", "NOME", "ZELTA_RH.Funcionario", "codigo_funcionario",
         "Atenção! Esse Solicitante encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
    };
    for (const Parte& p : partes) {
        if (campo(p.codigo).isNull() || campo(p.codigo).asFloat() == 0 || texto(p.nome).isEmpty()) continue;
        const QVariant entidade = BuscaValor(QString::fromLatin1(p.tabela), QStringLiteral("id_entidade"),
                                             QString::fromLatin1(p.chave), QString(), campo(p.codigo).value());
        if (!entidade.isNull() && EntidadeAtiva(entidade.toDouble()) == 0) recusa(QString::fromUtf8(p.mensagem));
    }
    // 7. The document model.
    if (!fechada && texto("CODIGO_MODELO_DOCUMENTO").isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("É necessário informar o Modelo do Documento na Aba Dados! "), ui::mtError, ui::mbOK);
        if (d) {
            d->PageControl1->setActivePage(d->TabSheetItens);
            focaSeVisivel(d, d->edtModelo);
        }
        abort();
    }
    // 8. The category and, for purchases, an active supplier.
    db::Query categoria(DataBaseName());
    categoria.open(QStringLiteral("SELECT /*PRG #1754*/ NVL(DEVOLUCAO,0) DEVOLUCAO, NVL(EXIGE_ORDEM_COMPRA_ANIMAIS,0) "
                                  "EXIGE_ORDEM_COMPRA_ANIMAIS, ATIVA, NVL(IMPRIME_NOTA_DEVOLUCAO,0) IMPRIME_NOTA_DEVOLUCAO, "
                                  "ATUALIZA_ESTOQUE_ENTRADA, NVL(NOTA_COMPLEMENTO,0) NOTA_COMPLEMENTO, "
                                  "NVL(SOLICITA_NUMERO_RECEPCAO,0) SOLICITA_NUMERO_RECEPCAO, DESCRICAO, "
                                  "NVL(UTILIZA_PERMISSAO_USUARIO,0) UTILIZA_PERMISSAO_USUARIO, "
                                  "NVL(POSSUI_RECEPCAO_FISICA,0) POSSUI_RECEPCAO_FISICA "
                                  "FROM ZELTA_MAT.CATEGORIA_NOTA_ENTRADA WHERE CODIGO_CATEGORIA = :CATEGORIA"),
                   {{QStringLiteral("CATEGORIA"), campo("SEQUENCIAL_CATEGORIA_ENTRADA").value()}});
    const bool temCategoria = !categoria.isEmpty();
    auto cat = [&categoria](const char* nome) { return categoria.fieldByName(QString::fromLatin1(nome)).asInteger(); };
    const bool devolucao = temCategoria && cat("DEVOLUCAO") == 1;
    if (temCategoria) {
        if (!devolucao) {
            db::Query fornecedor(DataBaseName());
            fornecedor.open(QStringLiteral("SELECT /*PRG #1754*/ codigo_fornecedor, Razao_Social, UF, forma_calculo_difal "
                                           "FROM ZELTA_MAT.Fornecedor WHERE (CODIGO_FORNECEDOR = :cgc) AND SITUACAO = 'A' "),
                            {{QStringLiteral("cgc"), campo("CODIGO_FORNECEDOR").value()}});
            if (fornecedor.isEmpty()) {
                ui::Dialogs::messageDlg(QStringLiteral("Fornecedor inexistente ou inativo!"), ui::mtError, ui::mbOK);
                if (d) focaSeVisivel(d, d->DBEdit1);
                abort();
            }
            const QString difal = fornecedor.fieldByName(QStringLiteral("FORMA_CALCULO_DIFAL")).asString();
            if (!difal.isEmpty()) campo("FORMA_CALCULO_DIFAL").setAsString(difal);
        }
        if (cat("ATIVA") == 0 && !categoria.fieldByName(QStringLiteral("ATIVA")).isNull() && inserindo)
            recusa(QStringLiteral("Categoria informada não está ativa!"));
    }
    // 10. Electronic documents need a valid access key.
    if (ModeloDocumentoEletronico()) {
        const QString chave = texto("CHAVE_ACESSO_NFE");
        if (chave.isEmpty()) {
            encontrouDivergencia = true;
            ui::Dialogs::messageDlg(QStringLiteral("Para o Modelo de Documento Digitado é Obrigatório Informar a Chave de Acesso!"),
                                    ui::mtWarning, ui::mbOK);
            focaSeVisivel(d, d->edtChaveAcesso);
            abort();
        }
        bool serieNumerica = false;
        const int serie = texto("SERIE").toInt(&serieNumerica);
        if (!serieNumerica) {
            ui::Dialogs::messageDlg(QStringLiteral("Para Documento Eletrônico é Permitido Apenas Série Numérica, Por Favor Verifique!"),
                                    ui::mtWarning, ui::mbOK);
            encontrouDivergencia = true;
            focaSeVisivel(d, d->DBEdit3);
            abort();
        }
        const QString uf = texto("UF_CLIENTE_FORNECEDOR");
        db::Query estado(DataBaseName());
        estado.open(QStringLiteral("SELECT CODIGO_ORGAO_SEFAZ FROM ZELTA_MAT.ESTADO WHERE UF = :UF"), {{QStringLiteral("UF"), uf}});
        if (estado.isEmpty()) {
            encontrouDivergencia = true;
            recusa(QStringLiteral("Estado (") + uf + QStringLiteral(") Informado no Cadastro do fornecedor, Não Informado no "
                                                                    "Cadastro de Estado, Por Favor Verifique o Cadastro!"),
                   ui::mtWarning);
        }
        const int orgao = int(estado.fieldByName(QStringLiteral("CODIGO_ORGAO_SEFAZ")).asInteger());
        if (orgao == 0) {
            encontrouDivergencia = true;
            recusa(QStringLiteral("É Necessário informar o Código do Orgão Sefaz para o Estado ") + uf +
                       QStringLiteral(", Esse Código deve ser informado no Cadastro de estado!"),
                   ui::mtWarning);
        }
        // 9. The counterpart's document and the company's, either of which the key may carry.
        QString documento = campo("CODIGO_FORNECEDOR").isNull() ? texto("CGC_CLIENTE") : texto("CGC_FORNECEDOR");
        documento.remove(QRegularExpression(QStringLiteral("[^0-9]")));   // the key holds digits only
        const QString cnpjEmpresa =
            db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ ZELTA.SO_NUMERO(CGC) FROM ZELTA_FIS.EMPRESA "
                                             "WHERE CODIGO_EMPRESA = :EMPRESA"),
                              {{QStringLiteral("EMPRESA"), EmpresaSelecionada()}}, QString())
                .toString();
        const QString mensagem =
            ValidaChaveAcesso(chave, orgao, documento, campo("DATA_EMISSAO").asDateTime().date(),
                              texto("CODIGO_MODELO_DOCUMENTO").toInt(), serie, campo("NOTA_ENTRADA").asInteger(), cnpjEmpresa);
        if (!mensagem.isEmpty()) {
            ui::Dialogs::messageDlg(mensagem, ui::mtWarning, ui::mbOK);
            encontrouDivergencia = true;
            // An invoice generated from XML goes on after the warning.
            if (d && d->isVisible()) {
                focaSeVisivel(d, d->edtChaveAcesso);
                abort();
            }
        }
    } else if (!campo("CHAVE_ACESSO_NFE").isNull()) {
        campo("CHAVE_ACESSO_NFE").clear();
    }
    // 11. A note cannot complement itself.
    if (!campo("NOTA_COMPLEMENTO").isNull() && campo("NOTA_COMPLEMENTO").asString() == campo("NOTA_ENTRADA").asString() &&
        campo("SERIE").asString() == campo("SERIE_COMPLEMENTO").asString()) {
        ui::Dialogs::messageBox(QStringLiteral("O N° da NF(") + campo("NOTA_ENTRADA").asString() + u'/' + campo("SERIE").asString() +
                                    QStringLiteral(") não pode ser igual ao N° da NF Complementar(") +
                                    campo("NOTA_COMPLEMENTO").asString() + u'/' + campo("SERIE_COMPLEMENTO").asString() + u')',
                                QStringLiteral(".:: Advertência ::."), ui::MB_ICONWARNING | ui::MB_OK);
    }
    // 12. Purchase orders issued after the invoice.
    if (d && d->validar_emissao_compra()) {
        const int depois = db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.ORDEM_COMPRA_ENTREGUE "
                                                            "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND DATA_EMISSAO > :EMISSAO"),
                                             {{QStringLiteral("NOTA"), campo("SEQUENCIAL_NOTA_ENTRADA").value()},
                                              {QStringLiteral("EMISSAO"), campo("DATA_EMISSAO").value()}},
                                             0)
                                 .toInt();
        if (depois > 0) recusa(QStringLiteral("ATENÇÃO: Há orden(s) de compra(s) com a emissão maior que a emissão da nota !"));
    }
    // 13. Origin of a new return.
    if (inserindo && devolucao)
        campo("ORIGEM").setAsString(cat("IMPRIME_NOTA_DEVOLUCAO") == 1 ? QStringLiteral("D") : QStringLiteral("M"));
    // 14-15. Reception of the goods.
    const bool pedeRecepcao = temCategoria && cat("SOLICITA_NUMERO_RECEPCAO") == 1;
    if (vFluxoEntrada == QLatin1String("EN") && temCategoria && !devolucao) {
        TRetornoNFOrigem origem;
        origem.codigo_empresa = campo("CODIGO_EMPRESA").value();
        origem.sequencial_nota_entrada = campo("SEQUENCIAL_NOTA_ENTRADA").value();
        origem.Nota_Entrada = campo("NOTA_ENTRADA").value();
        origem.Serie = campo("SERIE").asString();
        origem.Nota_Complemento = campo("NOTA_COMPLEMENTO").value();
        origem.Serie_Complemento = campo("SERIE_COMPLEMENTO").asString();
        origem.devolucao = 0;
        origem.cod_cli_for = campo("CODIGO_FORNECEDOR").value();
        if (cat("NOTA_COMPLEMENTO") == 1) origem = BuscaNFOrigem(origem);
        const int recepcoes = db::Query::scalar(
            QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.RECEPCAO_PRODUTO R, ZELTA_MAT.FORNECEDOR F "
                           "WHERE R.NUMERO_NOTA_ENTRADA = :NOTA AND R.SERIE = :SERIE AND F.CODIGO_FORNECEDOR = :FORNECEDOR "
                           "AND R.ID_ENTIDADE = F.ID_ENTIDADE"),
            {{QStringLiteral("NOTA"), origem.Nota_Entrada}, {QStringLiteral("SERIE"), origem.Serie},
             {QStringLiteral("FORNECEDOR"), origem.cod_cli_for}},
            0).toInt();
        if (categoria.fieldByName(QStringLiteral("ATUALIZA_ESTOQUE_ENTRADA")).asString() == QLatin1String("S")) {
            if (recepcoes > 0 && pedeRecepcao && campo("ID_RECEPCAO_PRODUTO").isNull())
                recusa(QStringLiteral("Não existe recepção para esta nota. É necessário recepcionar a mercadoria."));
        } else if (recepcoes > 0) {
            recusa(QStringLiteral("A categoria usada é do tipo \"não atualiza estoque entrada\", porém existe recepção para "
                                  "esta nota.\nNão é possível gravar a nota."));
        }
    }
    if (pedeRecepcao && campo("ID_RECEPCAO_PRODUTO").isNull())
        recusa(QStringLiteral("A categoria usada esta marcada que Solicita Recepção , porém não existe recepção para esta nota.\n"
                              "Informe uma Recepção!"));
    // 16. Unified chart of accounts: the commitment is a ledger account of the
    // company (or of its head company) that takes values, and the cost object
    // one the account allows.
    if (d && d->plano_contas_unificado == 1) {
        d->verifica_conta_contabil(campo("CODIGO_EMPENHO").value());
        db::Query& conta = d->Q_ContaContabil;
        if (conta.fieldByName(QStringLiteral("POSSUI_OBJETO_CUSTO")).asInteger() >= 1) {
            const int permitidos = db::Query::scalar(QString::fromUtf8(kSqlObjetoCustoDaConta),
                                                     {{QStringLiteral("CODIGO_CONTA_CONTABIL"),
                                                       conta.fieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).value()},
                                                      {QStringLiteral("CODIGO_OBJETO_CUSTO"), campo("CODIGO_OBJETO_CUSTO").value()}},
                                                     0)
                                       .toInt();
            if (permitidos == 0)
                recusa(QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "));
        }
        if (conta.fieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO")).asInteger() == 0 && !campo("CODIGO_OBJETO_CUSTO").isNull())
            campo("CODIGO_OBJETO_CUSTO").clear();
        if (!campo("CODIGO_EMPENHO").isNull()) {
            const int validas = db::Query::scalar(QString::fromUtf8(kSqlContaEmpenhoValida),
                                                  {{QStringLiteral("CODIGO_EMPENHO"), campo("CODIGO_EMPENHO").value()},
                                                   {QStringLiteral("CODIGO_EMPRESA"), campo("CODIGO_EMPRESA").value()}},
                                                  0)
                                    .toInt();
            if (validas == 0)
                recusa(QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! "
                                      "É necessário configurá-la no cadastro de Plano de Contas! "));
        }
    }
    // 17. The origin of a return complement, checked when the note is closed now.
    if (temCategoria && cat("NOTA_COMPLEMENTO") == 1 && devolucao && !campo("NOTA_COMPLEMENTO").isNull()) {
        const QVariant origem = db::Query::scalar(
            QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA FROM ZELTA_MAT.NOTA_ENTRADA WHERE NUMERO_NOTA = :NOTA "
                           "AND SERIE = :SERIE AND NVL(CODIGO_CLIENTE, CODIGO_FORNECEDOR) = :CLIENTE"),
            {{QStringLiteral("NOTA"), campo("NOTA_COMPLEMENTO").value()},
             {QStringLiteral("SERIE"), campo("SERIE_COMPLEMENTO").asString()},
             {QStringLiteral("CLIENTE"), campo("CODIGO_CLIENTE").value()}});
        const bool fechandoAgora = campo("SITUACAO").asString() == QLatin1String("F") &&
                                   campo("SITUACAO").oldValue().toString() != QLatin1String("F");
        if (origem.isNull() && fechandoAgora)
            ui::Dialogs::messageBox(QStringLiteral("A categoria Informada (") + texto("NOME_CATEGORIA") +
                                        QStringLiteral(") é do tipo \"Nota de Complemento\" e necessita da NF de Origem. \n"
                                                       "A NF informada (") +
                                        campo("NOTA_COMPLEMENTO").asString() + u'-' + campo("SERIE_COMPLEMENTO").asString() +
                                        QStringLiteral(") não existe."),
                                    QStringLiteral(".:: Advertência ::."), ui::MB_ICONWARNING | ui::MB_OK);
    }
    // 18. Own-issued returns take their numbers one at a time.
    if (utiliza_nfe == 1 && tipo_ambiente == 1 && inserindo && campo("ORIGEM").asString() == QLatin1String("D")) {
        db::Query trava(DataBaseName());
        trava.sql().setText(QStringLiteral(
            "BEGIN lock table /*PRG #1753*/ zelta_mat.nota_saida, zelta_mat.nota_entrada in exclusive mode; END;"));
        trava.execSql();
    }
    // 19.
    if (!inserindo)
        v_ExibeMensagem = campo("ID_BOLETIM_OCORRENCIA_DEV").value() != campo("ID_BOLETIM_OCORRENCIA_DEV").oldValue();
    // 20. A cancelled NF-e cancels the note.
    if (d && d->retornaSituacaoNfe(campo("SEQUENCIAL_NOTA_ENTRADA").asFloat()) == QLatin1String("C") &&
        campo("SITUACAO").asString() != QLatin1String("C"))
        campo("SITUACAO").setAsString(QStringLiteral("C"));
    // 21. Own document number.
    if (inserindo && campo("IMPRIME_NOTA").asInteger() == 1 && d) {
        const QString tipo = devolucao ? QStringLiteral("DS")
                             : d->vNFE_Produtor_Rural == 1 ? QStringLiteral("NEP") : QStringLiteral("NE");
        campo("NOTA_ENTRADA").setValue(d->ProximoNumeroNFe(campo("CODIGO_EMPRESA").value(), tipo));
    }
    // 22. Cattle purchase orders (none can be linked yet, so such a category refuses).
    if (temCategoria && cat("EXIGE_ORDEM_COMPRA_ANIMAIS") == 1 && d && d->valida_ordem_compra_animais)
        recusa(QStringLiteral("A Categoria informada exige que seja informada ao menos uma ordem de compra de animais!!"));
    // 23.
    if (campo("VALOR_TOTAL").asDecimal() < 0)
        recusa(QStringLiteral("O valor total não pode ser negativo! Por favor, verifique se já foi informado o valor total dos "
                              "Produtos ou dos Serviços ou se o valor do desconto não está deixando o total da nota com valor "
                              "Negativo!"),
               ui::mtWarning);
    // 24. The supplier's printed stamp (companies of country 5860): the
    // registered stamp of that number with the earliest validity, for the
    // supplier or for the supplier sharing its entity with the customer.
    if (Q_ConfigZelta.active() && Q_ConfigZelta.fieldByName(QStringLiteral("CODIGO_PAIS_EMPRESA")).asInteger() == 5860 &&
        !texto("NUMERO_TIMBRADO").isEmpty()) {
        db::Query selos(DataBaseName(), QStringLiteral("Q_ControleTimbrado"));
        selos.open(QString::fromUtf8(kSqlControleTimbrado), {{QStringLiteral("NUMERO_TIMBRADO"), texto("NUMERO_TIMBRADO")},
                                                             {QStringLiteral("CODIGO_FORNECEDOR"), campo("CODIGO_FORNECEDOR").value()},
                                                             {QStringLiteral("CODIGO_CLIENTE"), campo("CODIGO_CLIENTE").value()}});
        if (selos.isEmpty()) recusa(QStringLiteral("Número Timbrado inválido ou não cadastrado! Por favor, verifique!"));
        campo("ID_CONTROLE_TIMBRADO").setValue(selos.fieldByName(QStringLiteral("ID_CONTROLE_TIMBRADO")).value());
        campo("DATA_VALIDADE").setValue(selos.fieldByName(QStringLiteral("DATA_VALIDADE")).value());
    }
    // 25. Expense contracts.
    if (d && d->contrato_despesa == 1 && !campo("ID_CONTRATO").isNull() && !campo("VENCIMENTO_PARCELA").isNull() &&
        campo("VENCIMENTO_PARCELA").asDateTime() < campo("DATA_ENTRADA").asDateTime())
        recusa(QStringLiteral("Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da parcela do título "
                              "do contrato!"));
    // 26. The category must be open to the user.
    {
        const bool permitida =
            temCategoria && cat("ATIVA") == 1 &&
            (cat("UTILIZA_PERMISSAO_USUARIO") != 1 ||
             db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.CATEGORIA_ENTRADA_USUARIO "
                                              "WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA AND USUARIO = USER"),
                               {{QStringLiteral("CATEGORIA"), campo("SEQUENCIAL_CATEGORIA_ENTRADA").value()}}, 0)
                     .toInt() > 0);
        if (!permitida)
            recusa(QStringLiteral("Usuário não possui permissão para a Categoria escolhida! Por favor, verifique!"));
    }
    // 27. While the note is open: the date of the goods' physical reception,
    // and the transport towns of freight documents.
    if (!fechada && temCategoria && cat("POSSUI_RECEPCAO_FISICA") == 1) {
        db::Query recepcao(DataBaseName(), QStringLiteral("Q_RecepcaoFisica"));
        recepcao.open(QString::fromUtf8(kSqlRecepcaoFisica), {{QStringLiteral("NOTA"), campo("NOTA_ENTRADA").value()},
                                                              {QStringLiteral("SERIE"), campo("SERIE").asString()},
                                                              {QStringLiteral("EMPRESA"), campo("CODIGO_EMPRESA").value()},
                                                              {QStringLiteral("FORNECEDOR"), campo("CODIGO_FORNECEDOR").value()}});
        const QDate recebida = recepcao.isEmpty() ? QDate() : recepcao.fieldByName(QStringLiteral("DATA_RECEPCAO")).asDateTime().date();
        if (recebida.isValid() && campo("DATA_ENTRADA").asDateTime().date() != recebida) {
            const QString qual = recepcao.fieldByName(QStringLiteral("ID_RECEPCAO_PRODUTO")).asString() +
                                 QStringLiteral(" feita na data: ") + recebida.toString(QStringLiteral("dd/MM/yyyy"));
            if (!campo("DATA_EMISSAO").isNull() && campo("DATA_EMISSAO").asDateTime().date() > recebida)
                recusa(QStringLiteral("Atenção! Existem problemas com a Data Emissão e Entrada da Nota. A Data Emissão da Nota está "
                                      "maior que a Data da Recepção Física das mercadorias! Recepção Física no. ") +
                           qual + QStringLiteral("! Verifique!"),
                       ui::mtWarning);
            if (ui::Dialogs::messageDlg(QStringLiteral("Atenção! A Data Entrada da Nota está diferente da Data da Recepção Física "
                                                       "das mercadorias! Recepção Física no. ") +
                                            qual + QStringLiteral("! Deseja atualizar a Data Entrada da Nota? (S/N)"),
                                        ui::mtInformation, ui::mbYesNo) != ui::mrYes)
                abort();
            campo("DATA_ENTRADA").setValue(QDateTime(recebida, QTime(0, 0)));
        }
    }
    if (!fechada) {
        const QString modelo = texto("CODIGO_MODELO_DOCUMENTO");
        const bool frete = modelo == QLatin1String("57") || modelo == QLatin1String("63") || modelo == QLatin1String("67");
        if (frete && (inserindo || campo("SITUACAO").oldValue().toString() != QLatin1String("F"))) {
            if (campo("ORIGEM_FRETE").isNull())
                recusa(QStringLiteral("Atenção! Para os Modelos Documento 57, 63 e 67 é obrigatório informar o campo Município "
                                      "Origem. Por favor, verifique!"));
            if (campo("DESTINO_FRETE").isNull())
                recusa(QStringLiteral("Atenção! Para os Modelos Documento 57, 63 e 67 é obrigatório informar o campo Município "
                                      "Destino. Por favor, verifique!"));
        }
    }
}

} // namespace zelta
