// The earlier incoming note's "Adiciona" of payable titles: what is left of
// the note after its linked titles, less the withheld taxes, becomes the
// carrier's instalments in one transaction, or one title the clerk completes
// in the payable-title windows. The checks, the split and the title writing
// are the current family's routines.
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"

#include "frame/U_ZELTA.h"
#include "incoming/detail/RateioNotaEntrada.h"
#include "incoming/detail/TitulosPagarNota.h"
#include "incoming/detail/RegrasFinanceirasNota.h"
#include "incoming/detail/U_Consulta_Divergencia.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Titulos_Compensacao.h"
#include "incoming/xmlimport/U_TituloPagarNotaEntrada.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

namespace zelta {

namespace {

// Decodes the literals as UTF-8, which the accented messages need to show correctly.
QString S(const char* s) { return QString::fromUtf8(s); }

// Turns a null or missing database value into zero, so sums and rates can be compared and
// subtracted without a test at each call.
core::Decimal dec(const QVariant& v) {
    return v.isNull() || !v.isValid() ? core::Decimal() : core::Decimal::fromVariant(v);
}

// Runs one statement with its values bound by name, which avoids quoting them in the text. It
// opens no transaction and commits nothing itself.
void executa(const QString& banco, const QString& sql, const db::Query::Binds& binds) {
    db::Query q(banco);
    q.sql().setText(sql);
    for (const auto& [nome, valor] : binds) q.paramByName(nome).setValue(valor);
    q.execSql();
}

} // namespace

// Works in a fixed order: check and save the note, offer the advances, measure what is left, offer
// the compensations, write the title or instalments, then tie the compensations to a stored title.
// Each amount depends on what the earlier steps stored, so the order matters.
void TF_Nota_Entrada_Detalhe::b_add_vencimentoClick(QObject*) {
    if (!b_add_vencimento) return;
    verificaDivergenciaRateioItem();
    // Drops the date left by an earlier title, which the payable-title windows could otherwise
    // read through the adapter.
    InsereDataVencimentoTitulo.clear();
    if (!b_add_vencimento->isEnabled()) return;
    const QString banco = DataBaseName();
    const QVariant nota = campo("SEQUENCIAL_NOTA_ENTRADA").value();
    // A failed tax check ends here, before the header is saved or any title is touched.
    if (!detalhe_entrada::ValidaImpostosRetidosTitulos(nota.toDouble(), banco)) return;

    flag = S("Adiciona");
    // The header is saved before its total is read and before the queries below look the note up
    // by its number.
    GravaCabecalho();

    core::Decimal total = campo("VALOR_TOTAL").asDecimal();
    // An ICMS transfer note can carry a zero total, so its value is taken from a separate
    // calculation. Any other total is used as it stands.
    if (total == 0 && NFE_transferenciaICMS == 1) total = ValorNotaTransferenciaICMS(nota.toDouble());

    // Settled advances of the supplier group, while the note is not covered.
    const core::Decimal ligado =
        dec(db::Query::scalar(S("SELECT /*PRG #1754*/ NVL(SUM(VALOR_PAGO), 0) FROM ZELTA_MAT.VENCIMENTOS_NOTA WHERE "
                                "SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
                              {{S("NOTA"), nota}}, 0, banco));
    // With 300 already settled on a note of 1,000 the advances are offered; with 1,000 settled
    // they are not.
    if (ligado < total) {
        TF_Nota_Entrada_Detalhe_Titulo_Adiantamento adiantamento(this);
        adiantamento.SequencialNotaEntrada = nota;
        // Lets the dialog refresh this window's list while it is still open.
        adiantamento.AtualizaTitulosNota = [this] { ReabreTitulosPagar(); };
        const QString cgc = campo("CGC_FORNECEDOR").asString().trimmed();
        // A note without a supplier's tax number, blanks counting as none, is searched by the
        // client's.
        adiantamento.Abre(cgc.isEmpty() ? campo("CGC_CLIENTE").value() : campo("CGC_FORNECEDOR").value(),
                          campo("CODIGO_EMPRESA").value());
        if (adiantamento.Q_Titulo_Adiantamento.active() && !adiantamento.Q_Titulo_Adiantamento.isEmpty())
            adiantamento.showModal();
    }

    // Linked titles and the note's own titles count, a withheld tax's title does
    // not: a second "Adiciona" is offered only what is left, never the whole again.
    const core::Decimal vinculado = detalhe_entrada::ValorTitulosDaNota(nota, banco);
    if (vinculado == 0 && total == 0) {
        ui::Dialogs::messageDlg(
            S("Atenção! Não é possível adicionar título, pois o valor total da nota é igual a zero!"), ui::mtWarning,
            ui::mbOK);
        return;
    }
    // Equality passes on purpose: 1,000 in titles on a note of 1,000 leaves zero, so no title is
    // made, yet the compensation step at the end can still serve the current one.
    if (vinculado > total) {
        ui::Dialogs::messageDlg(S("Atenção! Não é possível adicionar título, pois a somatória dos títulos é superior "
                                  "ao valor total da nota!"),
                                ui::mtWarning, ui::mbOK);
        return;
    }
    const core::Decimal restante = total - vinculado;

    const bool compensa = db::Query::scalar(S("SELECT /*PRG #1754*/ NVL(UTILIZA_COMPENSACAO_FINANCEIRA, 0) FROM "
                                              "ZELTA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"),
                                            {{S("EMPRESA"), EmpresaAtual()}}, 0, banco)
                              .toInt() == 1;
    // Cleared on each run, so an answer from an earlier one cannot decide how the compensations
    // are tied below.
    InseriuCompensacao = false;
    if (campo("DEVOLUCAO").asInteger() == 0) {
        LimpaClausulaIn(3);
        if (compensa) {
            const QVariant cliente = campo("CODIGO_CLIENTE_FORNECEDOR").value();
            // The outer filter adds up positive balances alone: open values of 100 and -20 give
            // 100, not 80. With no such title NVL makes the sum zero and no question is asked.
            const core::Decimal aberto = dec(db::Query::scalar(S(R"(SELECT /*PRG #1754*/ NVL(SUM(V), 0) FROM (
SELECT ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER, TRUNC(SYSDATE)) V
  FROM ZELTA_FIN.TITULO_RECEBER T WHERE T.CODIGO_CLIENTE = :CLIENTE AND T.DATA_BAIXA IS NULL) WHERE V > 0)"),
                                                               {{S("CLIENTE"), cliente}}, 0, banco));
            if (aberto > 0 &&
                ui::Dialogs::messageDlg(S("Existem Títulos a Receber abertos a compensar. Deseja utiliza-los?"),
                                        ui::mtConfirmation, ui::mbYesNo) == ui::mrYes) {
                TF_Nota_Entrada_Detalhe_Titulos_Compensacao dialogo(this);
                dialogo.vSequencialNotaEntrada = nota.toDouble();
                dialogo.Abre(cliente, campo("CODIGO_EMPRESA").value(), campo("CODIGO_INDICE").value());
                if (!dialogo.Q_Titulo_Compensacao.isEmpty()) {
                    dialogo.showModal();
                    // The dialog object ends with this block, so its result is copied to the
                    // window for the last step.
                    InseriuCompensacao = dialogo.InseriuCompensacao;
                }
            }
        }
    }

    const core::Decimal retido = detalhe_entrada::ImpostosRetidosNota(nota.toDouble(), banco);
    QVariant gerado;
    // Both sides are rounded to cents before the comparison, so a fraction of a cent cannot
    // produce a title. With 700 left and 50 withheld there is something to pay; with 50 and 50 the
    // step is skipped and gerado stays invalid.
    if (ArredondaCentavosPar(restante) - ArredondaCentavosPar(retido) > 0) {
        // The payee: the supplier, else a client that is also a supplier.
        QVariant fornecedor = campo("CODIGO_FORNECEDOR").value();
        if (fornecedor.isNull() || fornecedor.toDouble() == 0) {
            const QVariant cliente = campo("CODIGO_CLIENTE").value();
            const bool ehFornecedor = db::Query::scalar(S(R"(SELECT /*PRG #1754*/ COUNT(*)
  FROM ZELTA_FIN.CLIENTE C, ZELTA_VEN.RELACIONAMENTO_ENTIDADE R, ZELTA_VEN.TIPO_ENTIDADE TE
 WHERE R.ID_ENTIDADE = C.ID_ENTIDADE AND TE.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE
   AND TE.CODIGO_TIPO_ENTIDADE = 3 AND C.CODIGO_CLIENTE = :CLIENTE)"),
                                                        {{S("CLIENTE"), cliente}}, 0, banco)
                                          .toInt() > 0;
            // Stops before any title is written; the payee must be registered as a supplier too.
            if (!ehFornecedor) {
                ui::Dialogs::messageDlg(S("Atenção! Este cliente não é um fornecedor!"), ui::mtWarning, ui::mbOK);
                return;
            }
            // The client's code now serves as the supplier's code in the instalment rule and in
            // the title.
            fornecedor = cliente;
        }
        // Reopened with the payee just settled, which may be the client and not the header's
        // supplier. The instalment routine walks this same open result.
        Q_VerificaTransportadora.close();
        Q_VerificaTransportadora.open(
            {{S("CATEGORIA"), campo("SEQUENCIAL_CATEGORIA_ENTRADA").value()}, {S("CODIGO_FORNECEDOR"), fornecedor}});
        const bool parcelas = !Q_VerificaTransportadora.isEmpty() &&
                              Q_VerificaTransportadora.fieldByName("GERA_TITULO_FRETE_AUTO").asInteger() != 0;
        // Both routines speak through the return value: an invalid one means stop, zero means no
        // new title to tie to, and any other is the title's number.
        gerado = parcelas ? GeraParcelasTransportadoraTitulos(restante, retido, fornecedor)
                          : GeraTituloPelaJanelaTitulos(total, restante, retido, fornecedor);
        // A refusal leaves the handler here, so the compensation step does not attach anything to
        // an older title.
        if (!gerado.isValid()) return;
        // Zero becomes invalid so that the step below falls back to the list's current title.
        if (gerado.toDouble() == 0) gerado = QVariant();
    }

    // The compensations follow a stored title only: the one just written, else
    // the grid's current one.
    if (compensa) {
        QVariant titulo = gerado;
        // The list has not been reopened since the title was written, so its current row is one
        // that was there before, or one loaded by the advances dialog.
        if (!titulo.isValid() && Q_Titulo_Pagar.active() && !Q_Titulo_Pagar.isEmpty())
            titulo = Q_Titulo_Pagar.fieldByName("SEQUENCIAL_TITULO_PAGAR").value();
        if (titulo.isValid() && !titulo.isNull()) {
            // Compensations chosen in this run are tied to the title directly. Otherwise those the
            // note already has are copied to it, unless the title has some already.
            if (InseriuCompensacao) {
                LigaCompensacaoAoTituloPagar(banco, nota, titulo);
            } else if (db::Query::scalar(
                           S("SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA_COMPENSACAO "
                             "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND SEQUENCIAL_TITULO_PAGAR = :TITULO"),
                           {{S("NOTA"), nota}, {S("TITULO"), titulo}}, 0, banco)
                           .toInt() == 0) {
                // Grouping gives one new row per receivable however many titles it is tied to:
                // receivables 11 and 12, both tied to titles 5 and 6, give two rows for title 7,
                // not four. A note with no compensations inserts nothing.
                executa(banco,
                        S("INSERT /*PRG #1754*/ INTO ZELTA_MAT.NOTA_ENTRADA_COMPENSACAO (ID_NOTA_ENTRADA_COMPENSACAO, "
                          "SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_TITULO_PAGAR) "
                          "SELECT NULL, C.SEQUENCIAL_NOTA_ENTRADA, C.SEQUENCIAL_TITULO_RECEBER, :TITULO "
                          "FROM ZELTA_MAT.NOTA_ENTRADA_COMPENSACAO C WHERE C.SEQUENCIAL_NOTA_ENTRADA = :NOTA "
                          "GROUP BY C.SEQUENCIAL_NOTA_ENTRADA, C.SEQUENCIAL_TITULO_RECEBER"),
                        {{S("NOTA"), nota}, {S("TITULO"), titulo}});
            }
        }
    }
    // The buttons are worked out from the rows, so the list is read again first. The category's
    // rule runs last and can override what the row alone would allow.
    ReabreTitulosPagar();
    Q_Titulo_PagarAfterScroll();
    controlaBotoesTitulosPagar();
}

// Writes one title per row of the open Q_VerificaTransportadora, which the caller must have opened
// for this payee and found not empty. It returns the last title's number, or an invalid value when
// the user may not use the category's species.
QVariant TF_Nota_Entrada_Detalhe::GeraParcelasTransportadoraTitulos(const core::Decimal& restante,
                                                                    const core::Decimal& retido,
                                                                    const QVariant& fornecedor) {
    const QString banco = DataBaseName();
    const QVariant nota = campo("SEQUENCIAL_NOTA_ENTRADA").value();
    const QVariant empresa = campo("CODIGO_EMPRESA").value();
    // USER is the database session's user, so the permission follows the database login.
    const bool permitida =
        db::Query::scalar(S(R"(SELECT /*PRG #1754*/ COUNT(*)
  FROM ZELTA_MAT.CATEGORIA_NOTA_ENTRADA CN, ZELTA_FIN.ESPECIE_TITULO_USUARIO E
 WHERE CN.SEQUENCIAL_ESPECIE_TITULO = E.ID_ESPECIE_TITULO AND E.USUARIO = UPPER(TRIM(USER))
   AND CN.CODIGO_CATEGORIA = :CATEGORIA)"),
                          {{S("CATEGORIA"), campo("SEQUENCIAL_CATEGORIA_ENTRADA").value()}}, 0, banco)
            .toInt() > 0;
    if (!permitida) {
        ui::Dialogs::messageDlg(S("Espécie de Título não permitida para o usuário! Por favor, verifique!"),
                                ui::mtWarning, ui::mbOK);
        return QVariant();
    }
    // Looked up once, before the transaction, because all the instalments share it.
    const QVariant empresaLocal = EmpresaLocalTitulos();

    QList<core::Decimal> percentuais;
    // The rows are walked twice, here for the percentages and below for the titles. The split
    // needs them all before the first title can be written.
    for (Q_VerificaTransportadora.first(); !Q_VerificaTransportadora.eof(); Q_VerificaTransportadora.next())
        percentuais.append(Q_VerificaTransportadora.fieldByName("PERCENTUAL").asDecimal());
    // Split once, halves to even, the last instalment taking the rest: the
    // titles add up to what is owed after the withheld taxes.
    const QList<core::Decimal> parcelas = DivideParcelas(restante, retido, percentuais);
    const QVariant complemento = db::Query::scalar(
        S("SELECT /*PRG #1754*/ COMPLEMENTO_TITULO FROM ZELTA_MAT.PARAMETRO_MATERIAIS WHERE CODIGO_EMPRESA = :EMPRESA"),
        {{S("EMPRESA"), empresa}}, QVariant(), banco);
    const QDate entrada = campo("DATA_ENTRADA").asDateTime().date();

    // Everything from here to the commit is one unit, so that the note does not end up with part
    // of its instalments.
    db::Transaction transacao(*db::Database::find(banco));
    QVariant ultimo;
    int i = 0;
    // The counter moves with the cursor, because parcelas is matched to the rows by position.
    // Changing the order of either walk would give an instalment another one's amount.
    for (Q_VerificaTransportadora.first(); !Q_VerificaTransportadora.eof(); Q_VerificaTransportadora.next(), ++i) {
        const db::Query& p = Q_VerificaTransportadora;
        // An Oracle sequence does not go back on a rollback, so an abandoned run leaves a gap in
        // the numbers.
        const double titulo = ProximoValorSequence(S("ZELTA_FIN.SQ_TITULO_PAGAR"));
        db::Query numero(banco);
        numero.sql().setText(
            S("BEGIN ZELTA_FIN.COMPLEMENTO_TITULO(:P_SEQUENCIAL_NOTA_ENTRADA, :P_COMPLEMENTO_TITULO, "
              ":P_NUMERO_COMPLEMENTO, :P_COMPLEMENTO_TITULO_NUMERO); END;"));
        numero.paramByName(S("P_SEQUENCIAL_NOTA_ENTRADA")).setValue(nota);
        numero.paramByName(S("P_COMPLEMENTO_TITULO")).setValue(complemento);
        numero.paramByName(S("P_NUMERO_COMPLEMENTO")).setValue(campo("NUMERO_COMPLEMENTO").value());
        // The procedure returns the title's number through this parameter, which can be read only
        // after execSql. It is called once per instalment, inside the transaction.
        numero.paramByName(S("P_COMPLEMENTO_TITULO_NUMERO")).setDirection(db::ParamDirection::Out);
        numero.execSql();
        // The term counts from the entry date, not the issue date: entered on 10 March with 30
        // days, it falls due on 9 April.
        const QDate vencimento = entrada.addDays(p.fieldByName("DIAS_VENCIMENTO").asInteger());
        InsereTituloPagarNotaEntrada({titulo, fornecedor, numero.paramByName(S("P_COMPLEMENTO_TITULO_NUMERO")).value(),
                                      empresa, nota, empresaLocal, entrada, vencimento, parcelas.value(i)});
        // Under criterion "S" the first of several instalments is approved at once.
        GeraCustoTituloPagarNotaEntrada(nota, titulo,
                                        p.fieldByName("CRITERIO_APROVACAO_PARCELAS").asString() == QLatin1String("S") &&
                                            p.fieldByName("NUMERO").asInteger() == 1 &&
                                            p.fieldByName("ULTIMA_PARCELA").asInteger() > 1);
        ultimo = titulo;
    }
    // The remainder was read before the questions: another clerk may have stored titles since.
    detalhe_entrada::RecusaTitulosAcimaDaNota(nota, banco);
    transacao.commit();
    return ultimo;
}

// Tries three sources in turn: the current company's parameter, the user's own setting for the
// note's company, then the current company itself. A missing row and a null column both move on to
// the next.
QVariant TF_Nota_Entrada_Detalhe::EmpresaLocalTitulos() {
    const QString banco = DataBaseName();
    const QVariant empresa = campo("CODIGO_EMPRESA").value();
    QVariant empresaLocal = db::Query::scalar(S("SELECT /*PRG #1754*/ CODIGO_EMPRESA_LOCAL_TIT_PAGAR FROM "
                                                "ZELTA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"),
                                              {{S("EMPRESA"), EmpresaAtual()}}, QVariant(), banco);
    if (empresaLocal.isNull())
        empresaLocal =
            db::Query::scalar(S("SELECT /*PRG #1754*/ CODIGO_EMPRESA_LOCAL FROM ZELTA_FIN.PARAMETRO_LOCAL_COBRANCA "
                                "WHERE USUARIO = TRIM(USER) AND CODIGO_EMPRESA = :EMPRESA"),
                              {{S("EMPRESA"), empresa}}, QVariant(), banco);
    if (empresaLocal.isNull()) empresaLocal = EmpresaAtual();
    return empresaLocal;
}

// Gathers the values for one title and leaves its completion to the payable-title windows. It
// returns an invalid value when neither species is permitted to the user; otherwise the windows'
// routine supplies the result.
QVariant TF_Nota_Entrada_Detalhe::GeraTituloPelaJanelaTitulos(const core::Decimal& total, const core::Decimal& restante,
                                                              const core::Decimal& retido, const QVariant& fornecedor) {
    const QString banco = DataBaseName();
    const QVariant nota = campo("SEQUENCIAL_NOTA_ENTRADA").value();
    const QVariant empresa = campo("CODIGO_EMPRESA").value();
    // The category's species when the user may use it, else the company's default one.
    const bool daCategoria =
        db::Query::scalar(S(R"(SELECT /*PRG #1754*/ COUNT(*)
  FROM ZELTA_MAT.CATEGORIA_NOTA_ENTRADA CN, ZELTA_FIN.ESPECIE_TITULO_USUARIO E
 WHERE CN.SEQUENCIAL_ESPECIE_TITULO = E.ID_ESPECIE_TITULO AND E.USUARIO = UPPER(TRIM(USER))
   AND CN.CODIGO_CATEGORIA = :CATEGORIA)"),
                          {{S("CATEGORIA"), campo("SEQUENCIAL_CATEGORIA_ENTRADA").value()}}, 0, banco)
            .toInt() > 0;
    // The default species is looked up only when the category's is refused, and the message
    // appears when both are.
    if (!daCategoria && db::Query::scalar(S(R"(SELECT /*PRG #1754*/ COUNT(*)
  FROM ZELTA_MAT.PARAMETRO_MATERIAIS T, ZELTA_FIN.ESPECIE_TITULO_USUARIO U
 WHERE U.ID_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_DEFAULT AND U.USUARIO = UPPER(TRIM(USER))
   AND T.CODIGO_EMPRESA = :EMPRESA)"),
                                          {{S("EMPRESA"), empresa}}, 0, banco)
                                .toInt() == 0) {
        ui::Dialogs::messageDlg(S("Espécie de Título não permitida para o usuário! Verifique!"), ui::mtError, ui::mbOK);
        return QVariant();
    }

    // The due date the terms suggest: the bulletins' sales orders, else the delivered purchase orders.
    LimpaClausulaIn(70);
    QString sugestao;
    if (!Q_BO.active()) AbreBoletins();
    if (!Q_BO.isEmpty()) {
        // Bulletins without a sales order add nothing to the list.
        for (Q_BO.first(); !Q_BO.eof(); Q_BO.next())
            if (!Q_BO.fieldByName("SEQUENCIAL_PEDIDO").isNull())
                InsereClausulaIn(70, Q_BO.fieldByName("SEQUENCIAL_PEDIDO").asFloat());
        // The walk leaves the cursor at the end, so it is put back on the first bulletin.
        Q_BO.first();
        sugestao =
            detalhe_entrada::DataPrimeiroVencimento(false, nota, campo("DATA_EMISSAO").asDateTime().date(), empresa);
    } else if (Q_Ordem_Compra_Entregue.active() && !Q_Ordem_Compra_Entregue.isEmpty()) {
        sugestao =
            detalhe_entrada::DataPrimeiroVencimento(true, nota, campo("DATA_EMISSAO").asDateTime().date(), empresa);
    }

    // The contractual discount of the bulletins' orders, when the company grants it.
    core::Decimal taxaDesconto, valorDesconto;
    if (db::Query::scalar(S("SELECT /*PRG #1754*/ NVL(GERA_DESC_TIT_ACORDO_COMERCIAL, 0) FROM ZELTA_VEN.PARAMETROS "
                            "WHERE CODIGO_EMPRESA = :EMPRESA"),
                          {{S("EMPRESA"), empresa}}, 0, banco)
            .toInt() == 1) {
        // The highest rate among the orders applies to the whole note: items at 2% and 5% give 5%.
        // MAX over no rows is null, which dec turns into zero.
        taxaDesconto = dec(db::Query::scalar(S(R"(SELECT /*PRG #1754*/ MAX(NVL(IP.DESCONTO_CONTRATUAL, 0))
  FROM ZELTA_VEN.ITEM_PEDIDO IP, ZELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI, ZELTA_VEN.BOLETIM_OCORRENCIA_DEV BO
 WHERE IP.SEQUENCIAL_PEDIDO = BI.SEQUENCIAL_PEDIDO AND BI.ID_BOLETIM_OCORRENCIA_DEV = BO.ID_BOLETIM_OCORRENCIA_DEV
   AND BO.SEQUENCIAL_NOTA_ENTRADA = :NOTA)"),
                                             {{S("NOTA"), nota}}, QVariant(), banco));
        // Taken on the note's full total, not on what is left. Halves go to the even cent: 2.5% of
        // 101.00 is 2.525 and becomes 2.52.
        valorDesconto = total.percent(taxaDesconto, 2, core::Rounding::HalfEven);
    }

    // The supplier's commitment, typed in the counterpart edit.
    const QString typed = DBEdit1->text().trimmed();
    const QVariant empenho = db::Query::scalar(
        S("SELECT /*PRG #1754*/ CODIGO_EMPENHO FROM ZELTA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :F"),
        {{S("F"), typed.isEmpty() ? fornecedor : QVariant(typed)}}, QVariant(), banco);
    detalhe_entrada::TTituloPelaJanela titulo;
    titulo.nota = nota;
    titulo.empresa = empresa;
    titulo.empresaLocal = EmpresaLocalTitulos();
    titulo.fornecedor = fornecedor;
    titulo.empenho = empenho;
    titulo.codigoIndice = campo("CODIGO_INDICE").value();
    titulo.descricaoIndice = campo("DESCRICAO_INDICE").value();
    titulo.numeroComplemento = campo("NUMERO_COMPLEMENTO").value();
    titulo.entrada = campo("DATA_ENTRADA").asDateTime().date();
    titulo.dataEntrada = campo("DATA_ENTRADA").value();
    // On a note of 1,000 with 300 linked and 50 withheld, the title is for 650, while totalNota
    // still carries the 1,000.
    titulo.valor = restante - retido;
    titulo.totalNota = total;
    titulo.sugestao = sugestao;
    titulo.taxaDesconto = taxaDesconto;
    titulo.valorDesconto = valorDesconto;
    return detalhe_entrada::GeraTituloPelaJanela(titulo, InsereDataVencimentoTitulo);
}

void TF_Nota_Entrada_Detalhe::AbreBoletins() {
    // Closed first so that the query runs again for the note now in the header.
    Q_BO.close();
    Q_BO.open({{S("SEQUENCIAL_NOTA_ENTRADA"), campo("SEQUENCIAL_NOTA_ENTRADA").value()}});
}

} // namespace zelta
