// The save rules of the earlier incoming-invoice header (Q_Nota_Entrada's
// before-post), in the order they run, and the walk of a complement chain.
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "incoming/list/U_Nota_Entrada_Consultas.h"
#include "legacy-incoming/U_Nota_Entrada.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "legacy-incoming/U_Nota_Entrada_p.h"
#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"

#include <QRegularExpression>
#include <QScopeGuard>

namespace zelta {

namespace {

using namespace notaentradaantiga;

// Shows the message and ends the post without a second error box.
[[noreturn]] void recusa(const QString& texto, ui::MsgDlgType tipo = ui::mtError) {
    ui::Dialogs::messageDlg(texto, tipo, ui::mbOK);
    abort();
}

void focaSeVisivel(TF_Nota_Entrada_Detalhe* d, QWidget* controle) {
    if (d && d->isVisible() && controle && controle->isEnabled()) controle->setFocus();
}

// The columns the rules may set on their way; a refused post gives them back.
const char* const kCamposAjustados[] = {"FORMA_CALCULO_DIFAL", "CHAVE_ACESSO_NFE", "ORIGEM",          "CODIGO_OBJETO_CUSTO",
                                        "SITUACAO",            "NOTA_ENTRADA",     "ID_CONTROLE_TIMBRADO", "DATA_VALIDADE",
                                        "DATA_ENTRADA"};

QString soDigitos(QString texto) { return texto.remove(QRegularExpression(QStringLiteral("[^0-9]"))); }

// The tax number a rural property's notes carry in their access key: the
// property's own CNPJ, else its breeder's (the CPF of one without a CNPJ),
// else its entity's. Only a property whose postal code leads to a known city
// and state has one; otherwise the number is empty.
QString DocumentoPropriedadeRural(const QVariant& propriedade) {
    db::Query q(DataBaseName());
    q.open(QStringLiteral(R"(SELECT /*PRG #1754*/ PR.CNPJ_PROPRIEDADE, PE.ID_PECUARISTA, PE.POSSUI_CNPJ, PE.CPF_CNPJ,
       PE.CNPJ, E.CPF_CNPJ CPF_CNPJ_ENTIDADE
  FROM ZELTA_PEC.PROPRIEDADE_RURAL PR
  JOIN ZELTA_FIN.CEP C ON C.CEP = PR.CEP
  JOIN ZELTA_FIN.CIDADE CI ON CI.CODIGO_CIDADE = C.CODIGO_CIDADE
  JOIN ZELTA_MAT.ESTADO ES ON ES.UF = CI.UF
  LEFT JOIN ZELTA_PEC.PECUARISTA PE ON PE.ID_PECUARISTA = PR.ID_PECUARISTA
  LEFT JOIN ZELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = PR.ID_ENTIDADE
 WHERE PR.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL)"),
           {{QStringLiteral("ID_PROPRIEDADE_RURAL"), propriedade}});
    if (q.isEmpty()) return QString();
    auto texto = [&q](const char* nome) { return soDigitos(q.fieldByName(QString::fromLatin1(nome)).asString()); };
    if (!texto("CNPJ_PROPRIEDADE").isEmpty()) return texto("CNPJ_PROPRIEDADE");
    if (!q.fieldByName(QStringLiteral("ID_PECUARISTA")).isNull()) {
        const QString pecuarista =
            q.fieldByName(QStringLiteral("POSSUI_CNPJ")).asInteger() == 0 ? texto("CPF_CNPJ") : texto("CNPJ");
        if (!pecuarista.isEmpty()) return pecuarista;
    }
    return texto("CPF_CNPJ_ENTIDADE");
}

} // namespace

TRetornoNFOrigem TF_Nota_Entrada::BuscaNFOrigem(const TRetornoNFOrigem& nota) {
    return notaentrada::BuscaNFOrigem(nota);
}

bool TF_Nota_Entrada::ModeloDocumentoEletronico() {
    const QVariant modelo = Q_Nota_Entrada.fieldByName(QStringLiteral("ID_MODELO_DOCUMENTO_EFD")).value();
    if (modelo.isNull()) return false;
    const int eletronico = BuscaValor(QStringLiteral("ZELTA_FIS.MODELO_DOCUMENTO_EFD"), QStringLiteral("ELETRONICO"),
                                      QStringLiteral("ID_MODELO_DOCUMENTO_EFD"), QString(), modelo)
                               .toInt();
    return eletronico == 1 && detalhe_ && detalhe_->DBEdit_ChaveAcessoNFe->isEnabled();
}

void TF_Nota_Entrada::Q_Nota_EntradaBeforePost(db::DataSet&) {
    // What the rules change before one of them refuses must not stay behind:
    // the clerk finds the row exactly as typed.
    QHash<QString, QVariant> digitado;
    for (const char* nome : kCamposAjustados)
        if (db::Field* f = Q_Nota_Entrada.findField(QString::fromLatin1(nome))) digitado.insert(f->fieldName(), f->value());
    bool concluido = false;
    auto restaura = qScopeGuard([&] {
        if (concluido) return;
        for (auto it = digitado.cbegin(); it != digitado.cend(); ++it) {
            db::Field& f = Q_Nota_Entrada.fieldByName(it.key());
            if (f.value() != it.value()) f.setValue(it.value());
        }
    });
    ValidaAntesDeGravar();
    concluido = true;
}

void TF_Nota_Entrada::ValidaAntesDeGravar() {
    db::Query& n = Q_Nota_Entrada;
    auto campo = [&n](const char* nome) -> db::Field& { return n.fieldByName(QString::fromLatin1(nome)); };
    auto texto = [&](const char* nome) { return campo(nome).asString().trimmed(); };
    TF_Nota_Entrada_Detalhe* d = detalhe_;
    const bool inserindo = n.state() == db::State::Insert;
    const bool fechada = d && d->b_conferir_nota->text() == QLatin1String("&Reabrir Nota");

    // 1. Notes of the accounting API are kept elsewhere.
    if (!campo("IMPORTACAO_QUORVANE_API").isNull())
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
    // 4. The counterpart.
    if (d && d->DBEdit1->text().trimmed().isEmpty())
        recusa(QStringLiteral("Informe o ") + d->Label1->text() + QStringLiteral(" para prosseguir com o cadastro da Nota de Entrada"));
    // 5. The same note with the species in another letter case.
    {
        const bool semFornecedor = campo("CODIGO_FORNECEDOR").isNull() || campo("CODIGO_FORNECEDOR").asFloat() == 0;
        const int iguais =
            db::Query::scalar(QString::fromUtf8(notaentrada::kSqlEspecieOutraCaixa),
                              {{QStringLiteral("CODIGO_EMPRESA"), campo("CODIGO_EMPRESA").value()},
                               {QStringLiteral("TIPO"), semFornecedor ? QStringLiteral("c") : QStringLiteral("f")},
                               {QStringLiteral("PARTE"), semFornecedor ? campo("CODIGO_CLIENTE").value() : campo("CODIGO_FORNECEDOR").value()},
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
    const struct {
        const char* codigo;
        const char* nome;
        const char* tabela;
        const char* chave;
        const char* mensagem;
    } partes[] = {
        {"CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "ZELTA_MAT.FORNECEDOR", "CODIGO_FORNECEDOR",
         "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "ZELTA_FIN.CLIENTE", "CODIGO_CLIENTE",
         "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"SEQUENCIAL_TRANSPORTADORA", "RAZAO_SOCIAL", "ZELTA_VEN.TRANSPORTADORA", "CODIGO_TRANSPORTADORA",
         "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
        {"CODIGO_FUNCIONARIO", "NOME", "ZELTA_RH.FUNCIONARIO", "CODIGO_FUNCIONARIO",
         "Atenção! Esse Solicitante encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
    };
    for (const auto& p : partes) {
        if (campo(p.codigo).isNull() || campo(p.codigo).asFloat() == 0 || texto(p.nome).isEmpty()) continue;
        const QVariant entidade = BuscaValor(QString::fromLatin1(p.tabela), QStringLiteral("ID_ENTIDADE"),
                                             QString::fromLatin1(p.chave), QString(), campo(p.codigo).value());
        if (!entidade.isNull() && EntidadeAtiva(entidade.toDouble()) == 0) recusa(QString::fromUtf8(p.mensagem));
    }
    // 7. The document model.
    if (!fechada && texto("CODIGO_MODELO_DOCUMENTO").isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("É necessário informar o Modelo do Documento na Aba Dados! "), ui::mtError, ui::mbOK);
        if (d) {
            d->PageControl1->setActivePage(d->TabSheetDados);
            focaSeVisivel(d, d->DBEdtModeloDocumento);
        }
        abort();
    }
    // 8. The category and, for purchases, an active supplier.
    db::Query categoria(DataBaseName());
    categoria.open(QString::fromUtf8(kSqlCategoria), {{QStringLiteral("CATEGORIA"), campo("SEQUENCIAL_CATEGORIA_ENTRADA").value()}});
    const bool temCategoria = !categoria.isEmpty();
    auto cat = [&categoria](const char* nome) { return categoria.fieldByName(QString::fromLatin1(nome)).asInteger(); };
    const bool devolucao = temCategoria && cat("DEVOLUCAO") == 1;
    if (temCategoria) {
        if (!devolucao) {
            db::Query fornecedor(DataBaseName());
            fornecedor.open(QStringLiteral("SELECT /*PRG #1754*/ CODIGO_FORNECEDOR, FORMA_CALCULO_DIFAL FROM ZELTA_MAT.FORNECEDOR "
                                           "WHERE CODIGO_FORNECEDOR = :FORNECEDOR AND SITUACAO = 'A'"),
                            {{QStringLiteral("FORNECEDOR"), campo("CODIGO_FORNECEDOR").value()}});
            if (fornecedor.isEmpty()) {
                ui::Dialogs::messageDlg(QStringLiteral("Fornecedor inexistente ou inativo!"), ui::mtError, ui::mbOK);
                focaSeVisivel(d, d ? d->DBEdit1 : nullptr);
                abort();
            }
            const QString difal = fornecedor.fieldByName(QStringLiteral("FORMA_CALCULO_DIFAL")).asString();
            if (!difal.isEmpty()) campo("FORMA_CALCULO_DIFAL").setAsString(difal);
        }
        if (!categoria.fieldByName(QStringLiteral("ATIVA")).isNull() && cat("ATIVA") == 0 && inserindo)
            recusa(QStringLiteral("Categoria informada não está ativa!"));
    }
    // 9-11. The access key of an electronic document, against the counterpart's
    // document and the firm's own (either may issue it).
    if (ModeloDocumentoEletronico()) {
        auto mostraDados = [d] {
            if (d) d->PageControl1->setActivePage(d->TabSheetDados);
        };
        const QString chave = texto("CHAVE_ACESSO_NFE");
        if (chave.isEmpty()) {
            mostraDados();
            ui::Dialogs::messageDlg(QStringLiteral("Para o Modelo de Documento Digitado é Obrigatório Informar a Chave de Acesso!"),
                                    ui::mtWarning, ui::mbOK);
            focaSeVisivel(d, d->DBEdit_ChaveAcessoNFe);
            abort();
        }
        bool serieNumerica = false;
        const int serie = texto("SERIE").toInt(&serieNumerica);
        if (!serieNumerica) {
            mostraDados();
            ui::Dialogs::messageDlg(QStringLiteral("Para Documento Eletrônico é Permitido Apenas Série Numérica, Por Favor Verifique!"),
                                    ui::mtWarning, ui::mbOK);
            focaSeVisivel(d, d->DBEdit3);
            abort();
        }
        const QString uf = texto("UF_CLIENTE_FORNECEDOR");
        db::Query estado(DataBaseName());
        estado.open(QStringLiteral("SELECT /*PRG #1754*/ CODIGO_ORGAO_SEFAZ FROM ZELTA_MAT.ESTADO WHERE UF = :UF"),
                    {{QStringLiteral("UF"), uf}});
        if (estado.isEmpty()) {
            mostraDados();
            recusa(QStringLiteral("Estado (") + uf +
                       QStringLiteral(") Informado no Cadastro do fornecedor, Não Informado no Cadastro de Estado, Por Favor "
                                      "Verifique o Cadastro!"),
                   ui::mtWarning);
        }
        const int orgao = int(estado.fieldByName(QStringLiteral("CODIGO_ORGAO_SEFAZ")).asInteger());
        if (orgao == 0) {
            mostraDados();
            recusa(QStringLiteral("É Necessário informar o Código do Orgão Sefaz para o Estado ") + uf +
                       QStringLiteral(", Esse Código deve ser informado no Cadastro de estado!"),
                   ui::mtWarning);
        }
        // 9. The counterpart's number: a rural property's, else the supplier's or the customer's.
        const QString documento =
            !campo("ID_PROPRIEDADE_RURAL").isNull()
                ? DocumentoPropriedadeRural(campo("ID_PROPRIEDADE_RURAL").value())
                : soDigitos(campo("CODIGO_FORNECEDOR").isNull() ? texto("CGC_CLIENTE") : texto("CGC_FORNECEDOR"));
        const QString cnpjEmpresa =
            EmpresaSelecionada() == 0
                ? QString()
                : soDigitos(db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ CGC FROM ZELTA_FIS.EMPRESA "
                                                             "WHERE CODIGO_EMPRESA = :EMPRESA"),
                                              {{QStringLiteral("EMPRESA"), EmpresaSelecionada()}}, QString())
                                .toString());
        const QString mensagem =
            ValidaChaveAcesso(chave, orgao, documento, campo("DATA_EMISSAO").asDateTime().date(),
                              texto("CODIGO_MODELO_DOCUMENTO").toInt(), serie, campo("NOTA_ENTRADA").asInteger(), cnpjEmpresa);
        if (!mensagem.isEmpty()) {
            mostraDados();
            ui::Dialogs::messageDlg(mensagem, ui::mtWarning, ui::mbOK);
            focaSeVisivel(d, d->DBEdit_ChaveAcessoNFe);
            abort();
        }
    } else if (!campo("CHAVE_ACESSO_NFE").isNull()) {
        campo("CHAVE_ACESSO_NFE").clear();
    }
    // 12. A note cannot complement itself.
    if (!campo("NOTA_COMPLEMENTO").isNull() && campo("NOTA_COMPLEMENTO").asString() == campo("NOTA_ENTRADA").asString() &&
        campo("SERIE_COMPLEMENTO").asString() == campo("SERIE").asString()) {
        ui::Dialogs::messageBox(QStringLiteral("O N° da NF(") + campo("NOTA_ENTRADA").asString() + u'/' + campo("SERIE").asString() +
                                    QStringLiteral(") não pode ser igual ao N° da NF Complementar(") +
                                    campo("NOTA_COMPLEMENTO").asString() + u'/' + campo("SERIE_COMPLEMENTO").asString() + u')',
                                QStringLiteral(".:: Advertência ::."), ui::MB_ICONWARNING | ui::MB_OK);
        abort();
    }
    // 13. Purchase orders issued after the note.
    if (d && d->validar_emissao_compra) {
        const int depois = db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_MAT.ORDEM_COMPRA_ENTREGUE "
                                                            "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND DATA_EMISSAO > :EMISSAO"),
                                             {{QStringLiteral("NOTA"), campo("SEQUENCIAL_NOTA_ENTRADA").value()},
                                              {QStringLiteral("EMISSAO"), campo("DATA_EMISSAO").value()}},
                                             0)
                                 .toInt();
        if (depois > 0) recusa(QStringLiteral("ATENÇÃO: Há orden(s) de compra(s) com a emissão maior que a emissão da nota !"));
    }
    // 14. Origin of a new return.
    if (inserindo && devolucao)
        campo("ORIGEM").setAsString(cat("IMPRIME_NOTA_DEVOLUCAO") == 1 ? QStringLiteral("D") : QStringLiteral("M"));
    // 15-16. Reception of the goods.
    const bool pedeRecepcao = temCategoria && cat("SOLICITA_NUMERO_RECEPCAO") == 1;
    const bool pedeOrdensAnimais = temCategoria && cat("EXIGE_ORDEM_COMPRA_ANIMAIS") == 1;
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
        const int recepcoes = db::Query::scalar(QString::fromUtf8(kSqlRecepcaoOrigem),
                                                {{QStringLiteral("NOTA"), origem.Nota_Entrada},
                                                 {QStringLiteral("SERIE"), origem.Serie},
                                                 {QStringLiteral("FORNECEDOR"), origem.cod_cli_for}},
                                                0)
                                  .toInt();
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
    // 17. Unified chart of accounts: the cost object and the commitment must fit the account.
    if (d && d->plano_contas_unificado == 1) {
        d->verifica_conta_contabil(campo("CODIGO_EMPENHO").value());
        db::Query& conta = d->Q_ContaContabil;
        if (!conta.isEmpty() && conta.fieldByName(QStringLiteral("POSSUI_OBJETO_CUSTO")).asInteger() >= 1) {
            const int permitido = db::Query::scalar(
                QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_GER.OBJETO_CUSTO O, ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO C, "
                               "ZELTA_FIS.CONTA_CONTABIL CC WHERE O.CODIGO_OBJETO_CUSTO = :OBJETO AND NVL(O.ATIVO, 0) = 1 "
                               "AND C.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO "
                               "AND CC.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL AND CC.CONTA = :CONTA"),
                {{QStringLiteral("OBJETO"), campo("CODIGO_OBJETO_CUSTO").value()}, {QStringLiteral("CONTA"), campo("CODIGO_EMPENHO").value()}},
                0).toInt();
            if (permitido == 0)
                recusa(QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "));
        }
        if (!conta.isEmpty() && conta.fieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO")).asInteger() == 0 &&
            !campo("CODIGO_OBJETO_CUSTO").isNull())
            campo("CODIGO_OBJETO_CUSTO").clear();
        if (!campo("CODIGO_EMPENHO").isNull()) {
            const int valida = db::Query::scalar(
                QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_GER.EMPENHO E, ZELTA_FIS.CONTA_CONTABIL C "
                               "WHERE E.CODIGO_EMPENHO = :EMPENHO AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 "
                               "AND C.CONTA = E.CODIGO_EMPENHO "
                               "AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN "
                               "(SELECT F.CODIGO_EMPRESA FROM ZELTA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA)) "
                               "AND ZELTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CONTA) = 0"),
                {{QStringLiteral("EMPENHO"), campo("CODIGO_EMPENHO").value()}, {QStringLiteral("EMPRESA"), campo("CODIGO_EMPRESA").value()}},
                0).toInt();
            if (valida == 0)
                recusa(QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! "
                                      "É necessário configurá-la no cadastro de Plano de Contas! "));
        }
    }
    // 18. The origin of a return complement, checked when the note is closed now.
    if (temCategoria && cat("NOTA_COMPLEMENTO") == 1 && devolucao) {
        const QVariant origem = db::Query::scalar(QString::fromUtf8(kSqlOrigemComplemento),
                                                  {{QStringLiteral("NOTA"), campo("NOTA_COMPLEMENTO").value()},
                                                   {QStringLiteral("SERIE"), campo("SERIE_COMPLEMENTO").asString()},
                                                   {QStringLiteral("CLIENTE"), campo("CODIGO_CLIENTE").value()}});
        const bool fechandoAgora = campo("SITUACAO").asString() == QLatin1String("F") &&
                                   (inserindo || campo("SITUACAO").oldValue().toString() != QLatin1String("F"));
        if (origem.isNull() && fechandoAgora) {
            ui::Dialogs::messageBox(QStringLiteral("A categoria Informada (") + texto("NOME_CATEGORIA") +
                                        QStringLiteral(") é do tipo \"Nota de Complemento\" e necessita da NF de Origem. \n"
                                                       "A NF informada (") +
                                        campo("NOTA_COMPLEMENTO").asString() + u'-' + campo("SERIE_COMPLEMENTO").asString() +
                                        QStringLiteral(") não existe."),
                                    QStringLiteral(".:: Advertência ::."), ui::MB_ICONWARNING | ui::MB_OK);
            abort();
        }
    }
    // 19. Own-issued returns take their numbers one at a time, until the save ends.
    if (utiliza_nfe == 1 && tipo_ambiente == 1 && inserindo && campo("ORIGEM").asString() == QLatin1String("D")) {
        db::Query trava(DataBaseName());
        trava.sql().setText(QStringLiteral(
            "BEGIN lock table /*PRG #1753*/ zelta_mat.nota_saida, zelta_mat.nota_entrada in exclusive mode; END;"));
        trava.execSql();
    }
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
    // 22. Cattle purchase orders.
    if (pedeOrdensAnimais && d && d->valida_ordem_compra_animais) {
        // The order typed on the header, or those the detail window lists.
        const bool semOrdens = campo("ID_ORDEM_COMPRA_ANIMAL").isNull() &&
                               (!d->qryOrdCompAnimais.active() || d->qryOrdCompAnimais.isEmpty());
        if (semOrdens)
            recusa(QStringLiteral("A Categoria informada exige que seja informada ao menos uma ordem de compra de animais!!"));
    }
    // 23.
    if (campo("VALOR_TOTAL").asDecimal() < 0)
        recusa(QStringLiteral("O valor total não pode ser negativo! Por favor, verifique se já foi informado o valor total dos "
                              "Produtos ou dos Serviços ou se o valor do desconto não está deixando o total da nota com valor "
                              "Negativo!"),
               ui::mtWarning);
    // 24. The supplier's printed stamp (companies of country 5860).
    if (!Q_ConfigZelta.active()) Q_ConfigZelta.open();
    if (Q_ConfigZelta.fieldByName(QStringLiteral("CODIGO_PAIS_EMPRESA")).asInteger() == 5860 && !texto("NUMERO_TIMBRADO").isEmpty()) {
        db::Query selos(DataBaseName(), QStringLiteral("Q_ControleTimbrado"));
        selos.open(QString::fromUtf8(notaentrada::kSqlControleTimbrado),
                   {{QStringLiteral("NUMERO_TIMBRADO"), texto("NUMERO_TIMBRADO")},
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
             db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_MAT.CATEGORIA_ENTRADA_USUARIO "
                                              "WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA AND USUARIO = USER"),
                               {{QStringLiteral("CATEGORIA"), campo("SEQUENCIAL_CATEGORIA_ENTRADA").value()}}, 0)
                     .toInt() > 0);
        if (!permitida) recusa(QStringLiteral("Usuário não possui permissão para a Categoria escolhida! Por favor, verifique!"));
    }
    // 27. While the note is open: the date of the goods' physical reception,
    // and the transport towns of freight documents.
    if (fechada) return;
    if (temCategoria && cat("POSSUI_RECEPCAO_FISICA") == 1) {
        db::Query recepcao(DataBaseName(), QStringLiteral("Q_RecepcaoFisica"));
        recepcao.open(QString::fromUtf8(notaentrada::kSqlRecepcaoFisica),
                      {{QStringLiteral("NOTA"), campo("NOTA_ENTRADA").value()},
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

} // namespace zelta
