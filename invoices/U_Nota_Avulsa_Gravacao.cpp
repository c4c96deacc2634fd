// The stand-alone invoice browser's save rules: the defaults of a new note,
// its species, series and number, and the checks before it is stored.
#include "invoices/U_Nota_Avulsa.h"

#include "frame/U_ZELTA.h"
#include "invoices/U_Nota_Avulsa_p.h"
#include "platform/core/Exception.h"
#include "platform/db/Values.h"
#include "platform/ui/Dialogs.h"

namespace zelta {

using namespace notaavulsa;

namespace {

QString textoSql(bool inserir) {
    QStringList colunas, valores;
    for (int i = 0; i < kTotalColunasGravadas; ++i) {
        const QString c = QString::fromLatin1(kColunasGravadas[i]);
        colunas << c;
        if (c == u"PRORROGACAO_VENCIMENTO" || c == u"VALOR_IPI")
            valores << QStringLiteral("NVL(:%1, 0)").arg(c);
        else
            valores << QLatin1Char(':') + c;
    }
    if (inserir)
        return QStringLiteral(
                   "INSERT /*PRG #4486*/ INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, %1) VALUES "
                   "(:SEQUENCIAL_NOTA_SAIDA, %2)")
            .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
    QStringList sets;
    for (int i = 0; i < colunas.size(); ++i) sets << colunas[i] + QStringLiteral(" = ") + valores[i];
    return QStringLiteral(
               "UPDATE /*PRG #4486*/ ZELTA_MAT.NOTA_SAIDA SET %1 WHERE SEQUENCIAL_NOTA_SAIDA = "
               ":OLD_SEQUENCIAL_NOTA_SAIDA")
        .arg(sets.join(QStringLiteral(", ")));
}

QVariant consulta(const QString& sql, db::Query::Binds binds) { return db::Query::scalar(sql, binds); }

bool vazio(const db::Field& f) { return f.isNull() || f.asString().trimmed().isEmpty(); }

// Shows a refusal, points the detail at the field and aborts the post.
struct Recusa {
    IDetalheNotaAvulsa* detalhe;
    [[noreturn]] void operator()(const QString& mensagem, ui::MsgDlgType tipo = ui::mtError, const QString& campo = {},
                                 bool primeiraAba = false) const {
        if (detalhe && primeiraAba) detalhe->FocaCampo(QString(), true);
        ui::Dialogs::messageDlg(mensagem, tipo, ui::mbOK);
        if (detalhe && !campo.isEmpty()) detalhe->FocaCampo(campo, false);
        zelta::abort();
    }
};

struct Gravacao {
    TF_Nota_Avulsa& janela;
    db::Query& q;
    EstadoDetalheNotaAvulsa detalhe;
    Recusa recusa;

    db::Field& f(const char* nome) const { return q.fieldByName(nome); }
    bool inserindo() const { return q.state() == db::State::Insert; }
    QVariant categoria() const { return f("SEQUENCIAL_CATEGORIA_PEDIDO").value(); }
    bool categoriaMudou() const {
        return inserindo() || db::values::toDecimal(f("SEQUENCIAL_CATEGORIA_PEDIDO").oldValue()) !=
                                  db::values::toDecimal(f("SEQUENCIAL_CATEGORIA_PEDIDO").value());
    }
    QVariant daCategoria(const char* coluna) const {
        return consulta(
            QStringLiteral(
                "SELECT /*PRG #4486*/ %1 FROM ZELTA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :C")
                .arg(QString::fromLatin1(coluna)),
            {{QStringLiteral("C"), categoria()}});
    }

    void datasETotais() {
        if (f("DATA_EMISSAO").isNull())
            recusa(QStringLiteral("É necessário informar a Data de Emissão da Nota! Por favor, verifique!"));
        if (f("DATA_SAIDA").isNull())
            recusa(QStringLiteral("É necessário informar a Data de Saída da Nota! Por favor, verifique!"));
        if (f("TOTAL_PRODUTOS").isNull())
            recusa(QStringLiteral("É necessário informar o Total dos Produtos! Por favor, verifique!"));
        if (f("CODIGO_INDICE").isNull()) recusa(QStringLiteral("É necessário informar a Moeda! Por favor, verifique!"));
    }

    void serieProdutorRural() {
        const QString serie = f("SERIE").asString().trimmed();
        if (detalhe.vCategoria != 1 || serie.isEmpty()) return;
        bool numero = false;
        const int s = serie.toInt(&numero);
        if (numero && s >= 920 && s <= 969) return;
        recusa(QStringLiteral("Série de NF-e Produtor Rural fora do invervalo permitido (920 a 969)! Por favor, "
                              "verifique configuração "
                              "nos Parametros Comerciais, aba Faturamento!"),
               ui::mtError, QStringLiteral("SERIE"));
    }

    void cupomZero() {
        if (!f("NUMERO_CUPOM_FISCAL").isNull() && f("NUMERO_CUPOM_FISCAL").asDecimal() == 0)
            f("NUMERO_CUPOM_FISCAL").clear();
    }

    void numeroArmazenado() {
        const QVariant guardado =
            consulta(QStringLiteral(
                         "SELECT /*PRG #4486*/ NOTA_SAIDA FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N"),
                     {{QStringLiteral("N"), f("SEQUENCIAL_NOTA_SAIDA").value()}});
        const bool existe =
            db::Query::scalar(
                QStringLiteral(
                    "SELECT /*PRG #4486*/ COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N"),
                {{QStringLiteral("N"), f("SEQUENCIAL_NOTA_SAIDA").value()}}, 0)
                .toInt() > 0;
        if (existe) f("NOTA_SAIDA").setValue(guardado);
    }

    void categoriaAtiva() {
        if (!categoriaMudou()) return;
        if (CategoriaPedidoAtiva(db::values::toDecimal(categoria()).toDouble())) return;
        if (janela.F_Nota_Avulsa_Detalhe)
            janela.F_Nota_Avulsa_Detalhe->FocaCampo(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), false);
        zelta::abort();
    }

    void notaReferenciada() {
        if (detalhe.painelNotaReferenciada && vazio(f("ID_NOTA_FISCAL_REFERENCIA")))
            recusa(QStringLiteral("Nota Referencia deve ser informada."), ui::mtInformation,
                   QStringLiteral("NUMERO_NOTA_REFERENCIADA"), true);
    }

    void cupomReferenciado() {
        if (!detalhe.painelCupom) return;
        if (vazio(f("CODIGO_PDV")))
            recusa(QStringLiteral("ATENÇÃO: É necessário informar o Equipamento ECF. Por favor verifique!"),
                   ui::mtInformation, QStringLiteral("CODIGO_PDV"), true);
        if (vazio(f("NUMERO_CUPOM_FISCAL"))) {
            if (janela.F_Nota_Avulsa_Detalhe) {
                janela.F_Nota_Avulsa_Detalhe->FocaCampo(QString(), true);
                janela.F_Nota_Avulsa_Detalhe->FocaCampo(QStringLiteral("NUMERO_CUPOM_FISCAL"), false);
            }
            throw Exception(
                QStringLiteral("ATENÇÃO: É necessário informar o Número do Cupom Fiscal. Por favor verifique!"));
        }
        if (f("DATA_EMISSAO_CUPOM_FISCAL").isNull())
            recusa(QStringLiteral(
                       "ATENÇÃO: É necessário informar a Data de Emissão do Cupom Fiscal. Por favor verifique!"),
                   ui::mtInformation, QStringLiteral("DATA_EMISSAO_CUPOM_FISCAL"), true);
    }

    void clienteBloqueado() {
        if (daCategoria("OPERACAO").toString() != u"V") return;
        const QString tipo =
            consulta(QStringLiteral(
                         "SELECT /*PRG #4486*/ H.TIPO FROM ZELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE H "
                         " WHERE H.CODIGO_CLIENTE = :CLIENTE "
                         "   AND H.ID_HISTORICO_BLOQUEIO = (SELECT MAX(H2.ID_HISTORICO_BLOQUEIO) "
                         "          FROM ZELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE H2 WHERE H2.CODIGO_CLIENTE = :CLIENTE "
                         "           AND H2.DATA = (SELECT MAX(H3.DATA) FROM ZELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE H3 "
                         "                           WHERE H3.CODIGO_CLIENTE = :CLIENTE))"),
                     {{QStringLiteral("CLIENTE"), f("CODIGO_CLIENTE").value()}})
                .toString();
        if (tipo != u"B") return;
        ui::Dialogs::messageBox(QStringLiteral("Não é possível realizar esta operação com um cliente bloqueado."),
                                QStringLiteral("Cliente bloqueado"), ui::MB_OK | ui::MB_ICONERROR);
        zelta::abort();
    }

    void finalidade() {
        if (vazio(f("FINALIDADE_EMISSAO"))) f("FINALIDADE_EMISSAO").setAsString(QStringLiteral("2"));
    }

    void condicaoPagamento() {
        db::Field* codigo = q.findField(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"));
        const QVariant chave =
            codigo && !vazio(*codigo)
                ? consulta(QStringLiteral(
                               "SELECT /*PRG #4486*/ SEQUENCIAL_CONDICAO_PAGAMENTO FROM ZELTA_VEN.CONDICAO_PAGAMENTO "
                               "WHERE CODIGO_CONDICAO_PAGAMENTO = :C"),
                           {{QStringLiteral("C"), codigo->value()}})
                : QVariant();
        f("SEQUENCIAL_CONDICAO_PAGAMENTO").setValue(chave);
    }

    void pedido() {
        db::Field* numero = q.findField(QStringLiteral("NUMERO_PEDIDO"));
        if (!numero || vazio(*numero)) {
            f("SEQUENCIAL_PEDIDO").clear();
            f("SEQUENCIAL_ROMANEIO").clear();
            return;
        }
        db::Query p(DataBaseName());
        p.open(QStringLiteral("SELECT /*PRG #4486*/ SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO FROM ZELTA_VEN.PEDIDO "
                              "WHERE NUMERO_PEDIDO = :NUMERO AND CODIGO_EMPRESA = :EMPRESA"),
               {{QStringLiteral("NUMERO"), numero->value()}, {QStringLiteral("EMPRESA"), f("CODIGO_EMPRESA").value()}});
        if (p.isEmpty()) recusa(QStringLiteral("Pedido inexistente!"), ui::mtError, QStringLiteral("NUMERO_PEDIDO"));
        f("SEQUENCIAL_PEDIDO").setValue(p.fieldByName("SEQUENCIAL_PEDIDO").value());
        f("SEQUENCIAL_ROMANEIO").setValue(p.fieldByName("SEQUENCIAL_ROMANEIO").value());
    }

    void ufPropriedade() {
        const QString calculo = LeConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString();
        if ((calculo != u"METODO_C" && calculo != u"METODO_F") || detalhe.propriedadeRural.trimmed().isEmpty()) return;
        f("UF").setValue(
            consulta(QStringLiteral("SELECT /*PRG #4486*/ CI.UF FROM ZELTA_PEC.PROPRIEDADE_RURAL PR "
                                    "  JOIN ZELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = PR.ID_ENTIDADE "
                                    "  LEFT JOIN ZELTA_FIN.CEP CP ON CP.CEP = PR.CEP "
                                    "  LEFT JOIN ZELTA_FIN.CIDADE CI ON CI.CODIGO_CIDADE = CP.CODIGO_CIDADE "
                                    " WHERE PR.ID_PROPRIEDADE_RURAL = :P"),
                     {{QStringLiteral("P"), detalhe.propriedadeRural.trimmed()}}));
    }

    void titulosDoTotal() {
        if (inserindo()) return;
        if (db::values::toDecimal(f("VALOR_TOTAL").oldValue()) == db::values::toDecimal(f("VALOR_TOTAL").value()))
            return;
        const QVariant nota = f("SEQUENCIAL_NOTA_SAIDA").value();
        // A title with a part received is as settled as one written off: its
        // receipt would be left over a deleted title.
        const QString recusa = QStringLiteral(
            "A Atualização do valor do Titulo não será permitida, pois existem títulos Baixados para esta Nota");
        if (db::Query::scalar(QStringLiteral("SELECT /*PRG #4486*/ COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER "
                                             "WHERE SEQUENCIAL_NOTA_SAIDA = :N AND (DATA_BAIXA IS NOT NULL OR "
                                             "ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS(SEQUENCIAL_TITULO_RECEBER) > 0)"),
                              {{QStringLiteral("N"), nota}}, 0)
                .toInt() > 0)
            throw Exception(recusa);
        db::Query apaga(DataBaseName());
        for (const QVariant& titulo : detalhe.titulos) {
            if (db::Query::scalar(QStringLiteral("SELECT /*PRG #4486*/ COUNT(*) FROM ZELTA_FIN.INSTRUCAO_TITULO "
                                                 "WHERE SEQUENCIAL_TITULO_RECEBER = :T AND ORIGEM = 'M'"),
                                  {{QStringLiteral("T"), titulo}}, 0)
                    .toInt() > 0)
                throw Exception(
                    QStringLiteral("A Atualização do valor do Titulo não será permitida, pois existem instruções "
                                   "cadastras para este Título"));
            apaga.sql().setText(
                QStringLiteral("DELETE /*PRG #4486*/ FROM ZELTA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = "
                               ":T AND ORIGEM = 'A'"));
            apaga.paramByName(QStringLiteral("T")).setValue(titulo);
            apaga.execSql();
        }
        // The titles are generated again from the new total.
        apaga.sql().setText(QStringLiteral(
            "DELETE /*PRG #4486*/ FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN "
            "(SELECT SEQUENCIAL_TITULO_RECEBER FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = :N)"));
        apaga.paramByName(QStringLiteral("N")).setValue(nota);
        apaga.execSql();
        // Only titles still open with nothing received go; one settled since the
        // check above stays, and the save stops with its refusal.
        apaga.sql().setText(
            QStringLiteral("DELETE /*PRG #4486*/ FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = :N "
                           "   AND DATA_BAIXA IS NULL "
                           "   AND ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS(SEQUENCIAL_TITULO_RECEBER) = 0"));
        apaga.paramByName(QStringLiteral("N")).setValue(nota);
        apaga.execSql();
        if (db::Query::scalar(QStringLiteral("SELECT /*PRG #4486*/ COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER "
                                             "WHERE SEQUENCIAL_NOTA_SAIDA = :N"),
                              {{QStringLiteral("N"), nota}}, 0)
                .toInt() > 0)
            throw Exception(recusa);
    }

    void permiteAvulsa() {
        if (vazio(f("SEQUENCIAL_CATEGORIA_PEDIDO"))) return;
        if (daCategoria("NVL(PERMITE_NOTA_AVULSA, 0)").toInt() != 1)
            recusa(QStringLiteral("Categoria informada não permite fazer nota avulsa."));
    }

    // Every new note is stored under the exclusive lock of both note tables,
    // and takes its number again inside it: two clerks who were shown the same
    // number store two numbers.
    void numeroSobBloqueio() {
        if (!inserindo()) return;
        db::Query bloqueio(DataBaseName());
        bloqueio.sql().setText(
            QStringLiteral("BEGIN LOCK TABLE ZELTA_MAT.NOTA_SAIDA IN EXCLUSIVE MODE; "
                           "LOCK TABLE ZELTA_MAT.NOTA_ENTRADA IN EXCLUSIVE MODE; END;"));
        bloqueio.execSql();
        if (!janela.numeracao || janela.numeracao->fonte == Numeracao::Fonte::Chave) return;
        const Numeracao& n = *janela.numeracao;
        // A number the clerk typed over the proposed one is the clerk's.
        if (f("NOTA_SAIDA").isNull() || db::values::toDecimal(f("NOTA_SAIDA").value()) != core::Decimal(n.numero))
            return;
        const qint64 novo = RetomaNumero(n, int(f("CODIGO_EMPRESA").asInteger()));
        f("NOTA_SAIDA").setValue(novo);
        janela.numeracao->numero = novo;
    }

    // A number the company's species and series already hold is never stored again,
    // whoever numbered it (under the lock above, so two clerks cannot both pass).
    void numeroRepetido() {
        const bool mudou = inserindo() || f("ESPECIE").asString() != f("ESPECIE").oldValue().toString() ||
                           f("SERIE").asString() != f("SERIE").oldValue().toString() ||
                           f("NOTA_SAIDA").asString() != f("NOTA_SAIDA").oldValue().toString();
        if (!mudou || f("NOTA_SAIDA").isNull()) return;
        const int outras =
            db::Query::scalar(
                QStringLiteral("SELECT /*PRG #4486*/ COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA "
                               " WHERE CODIGO_EMPRESA = :EMPRESA AND NOTA_SAIDA = :NUMERO "
                               "   AND UPPER(ESPECIE) = UPPER(:ESPECIE) AND NVL(SERIE, ' ') = NVL(:SERIE, ' ') "
                               "   AND SEQUENCIAL_NOTA_SAIDA <> :NOTA"),
                {{QStringLiteral("EMPRESA"), f("CODIGO_EMPRESA").value()},
                 {QStringLiteral("NUMERO"), f("NOTA_SAIDA").value()},
                 {QStringLiteral("ESPECIE"), f("ESPECIE").value()},
                 {QStringLiteral("SERIE"), f("SERIE").value()},
                 {QStringLiteral("NOTA"), f("SEQUENCIAL_NOTA_SAIDA").value()}},
                0)
                .toInt();
        if (outras > 0)
            recusa(QStringLiteral("A nota %1 da espécie %2, série %3 já existe nesta empresa! Por favor, informe "
                                  "outro número.")
                       .arg(f("NOTA_SAIDA").asString(), f("ESPECIE").asString(), f("SERIE").asString()),
                   ui::mtError, QStringLiteral("NOTA_SAIDA"), true);
    }

    void categoriaDaEmpresa() {
        const int permitida =
            db::Query::scalar(
                QStringLiteral("SELECT /*PRG #4486*/ COUNT(*) FROM ZELTA_VEN.CATEGORIA_PEDIDO C "
                               " WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = :C AND NVL(C.PERMITE_NOTA_AVULSA, 0) = 1 "
                               "   AND (NVL(C.PERMISSAO_EMPRESA, 0) = 0 OR EXISTS (SELECT 1 FROM "
                               "ZELTA_VEN.CATEGORIA_PEDIDO_EMPRESA CE "
                               "        WHERE CE.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO "
                               "          AND CE.CODIGO_EMPRESA = :EMPRESA))"),
                {{QStringLiteral("C"), categoria()}, {QStringLiteral("EMPRESA"), f("CODIGO_EMPRESA").value()}}, 0)
                .toInt();
        if (permitida == 0) recusa(QStringLiteral("Categoria não encontrada ou não permitida para a Empresa da Nota!"));
    }

    void portoExportacao() {
        if (detalhe.painelPorto && f("SEQUENCIAL_PORTO").isNull() && f("SITUACAO").asString() != u"F")
            recusa(QStringLiteral(
                "Categoria informada define que se trata de uma nota de Exportação, portanto é obrigatório informar o "
                "Porto Embarque da aba transportes! Por favor verifique!"));
    }

    void entidadeAtiva(const char* campo, const char* sqlEntidade, const QString& mensagem) {
        const db::Field& codigo = f(campo);
        if (codigo.isNull() || codigo.asDecimal() == 0) return;
        const QVariant entidade = consulta(QString::fromLatin1(sqlEntidade), {{QStringLiteral("C"), codigo.value()}});
        if (EntidadeAtiva(db::values::toDecimal(entidade).toDouble()) != 1) recusa(mensagem);
    }

    void clienteAtivo() {
        entidadeAtiva(
            "CODIGO_CLIENTE", "SELECT /*PRG #4486*/ ID_ENTIDADE FROM ZELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C",
            QStringLiteral(
                "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
    }
    void transportadoraAtiva() {
        entidadeAtiva(
            "SEQUENCIAL_TRANSPORTADORA",
            "SELECT /*PRG #4486*/ ID_ENTIDADE FROM ZELTA_VEN.TRANSPORTADORA WHERE CODIGO_TRANSPORTADORA = :C",
            QStringLiteral(
                "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "));
    }

    // A note printed by hand is issued as it is stored. Written with the
    // row, so the save neither misses a new note nor undoes the situation.
    void impressaManual() {
        if (f("NOTA_MANUAL").asInteger() != 1) return;
        f("SITUACAO").setAsString(QStringLiteral("I"));
        if (db::Field* s = q.findField(QStringLiteral("SITUACAO_NOTA"))) s->setAsString(QStringLiteral("I"));
    }
};

// The checks before a note is stored, in order.
const struct {
    const char* nome;
    void (Gravacao::*executa)();
} kChecagens[] = {
    {"datas, total e moeda", &Gravacao::datasETotais},
    {"série de produtor rural", &Gravacao::serieProdutorRural},
    {"cupom zero", &Gravacao::cupomZero},
    {"número armazenado", &Gravacao::numeroArmazenado},
    {"categoria ativa", &Gravacao::categoriaAtiva},
    {"nota referenciada", &Gravacao::notaReferenciada},
    {"cupom referenciado", &Gravacao::cupomReferenciado},
    {"cliente bloqueado", &Gravacao::clienteBloqueado},
    {"finalidade da emissão", &Gravacao::finalidade},
    {"condição de pagamento", &Gravacao::condicaoPagamento},
    {"pedido", &Gravacao::pedido},
    {"UF da propriedade rural", &Gravacao::ufPropriedade},
    {"títulos do total alterado", &Gravacao::titulosDoTotal},
    {"categoria de nota avulsa", &Gravacao::permiteAvulsa},
    {"número sob bloqueio", &Gravacao::numeroSobBloqueio},
    {"número repetido", &Gravacao::numeroRepetido},
    {"categoria da empresa", &Gravacao::categoriaDaEmpresa},
    {"porto de exportação", &Gravacao::portoExportacao},
    {"cliente ativo", &Gravacao::clienteAtivo},
    {"transportadora ativa", &Gravacao::transportadoraAtiva},
    {"impressa manualmente", &Gravacao::impressaManual},
};

} // namespace

void TF_Nota_Avulsa::PreparaGravacao() {
    Upd_Nota_Saida.insertSQL().setText(textoSql(true));
    Upd_Nota_Saida.modifySQL().setText(textoSql(false));
    Q_Nota_Saida.afterInsert = [this](db::DataSet& d) { Q_Nota_SaidaAfterInsert(d); };
    Q_Nota_Saida.beforePost = [this](db::DataSet& d) { Q_Nota_SaidaBeforePost(d); };
}

void TF_Nota_Avulsa::Q_Nota_SaidaAfterInsert(db::DataSet&) {
    db::Query& q = Q_Nota_Saida;
    numeracao.reset();
    const QDateTime hoje(DataHoraServidor().date(), QTime(0, 0));
    q.fieldByName("ORIGEM").setAsString(QStringLiteral("M"));
    q.fieldByName("SEQUENCIAL_NOTA_SAIDA")
        .setValue(qint64(ProximoValorSequence(QStringLiteral("ZELTA_MAT.SQ_NOTA_SAIDA"))));
    q.fieldByName("DATA_SAIDA").setValue(hoje);
    q.fieldByName("DATA_EMISSAO").setValue(hoje);
    q.fieldByName("CODIGO_EMPRESA").setAsInteger(EmpresaEscolhida());
    q.fieldByName("TIPO_FRETE").setAsString(QStringLiteral("C"));
    q.fieldByName("FINALIDADE_EMISSAO").setAsString(QStringLiteral("1"));
    q.fieldByName("SITUACAO").clear();
    q.fieldByName("SITUACAO_NOTA").setAsString(QStringLiteral("P"));
    for (const char* zero : {"TOTAL_PRODUTOS", "VALOR_TOTAL", "PESO_LIQUIDO", "PESO_BRUTO", "NOTA_MANUAL",
                             "ALIQUOTA_FRETE", "NOTA_PDV", "NFE_PRODUTOR_RURAL"})
        q.fieldByName(zero).setAsInteger(0);
    q.fieldByName("CODIGO_INDICE").setValue(LeConfiguracao(QStringLiteral("MOEDA_NACIONAL")));
}

notaavulsa::EmpresaNumeracao TF_Nota_Avulsa::EmpresaParaNumeracao() {
    EmpresaNumeracao e;
    e.codigo = EmpresaEscolhida();
    e.ramo = RamoAtividadeEmpresa(e.codigo);
    e.utilizaNfe = utiliza_nfe;
    e.tipoAmbiente = tipo_ambiente;
    e.calculo = LeConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString();
    return e;
}

namespace {

void aplicaNumeracao(db::Query& q, const Numeracao& n) {
    if (n.especie) q.fieldByName("ESPECIE").setAsString(*n.especie);
    if (n.serie) q.fieldByName("SERIE").setAsString(*n.serie);
    q.fieldByName("NOTA_SAIDA").setValue(n.numero);
}

} // namespace

void TF_Nota_Avulsa::ValidarCategoria_SemValidacao() {
    numeracao =
        NumeracaoSemValidacao(EmpresaParaNumeracao(), Q_Nota_Saida.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value());
    aplicaNumeracao(Q_Nota_Saida, *numeracao);
}

void TF_Nota_Avulsa::ValidarCategoria_ComValidacao() {
    try {
        numeracao = NumeracaoComValidacao(EmpresaParaNumeracao(),
                                          Q_Nota_Saida.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value(),
                                          Q_Nota_Saida.fieldByName("SEQUENCIAL_NOTA_SAIDA").asInteger());
    } catch (const SerieNaoInformada& e) {
        ui::Dialogs::messageDlg(TraduzMensagemErro(e.message()), ui::mtError, ui::mbOK);
        zelta::abort();
    }
    aplicaNumeracao(Q_Nota_Saida, *numeracao);
}

void TF_Nota_Avulsa::Q_Nota_SaidaBeforePost(db::DataSet&) {
    Gravacao g{*this, Q_Nota_Saida,
               F_Nota_Avulsa_Detalhe ? F_Nota_Avulsa_Detalhe->EstadoParaGravacao() : EstadoDetalheNotaAvulsa{},
               Recusa{F_Nota_Avulsa_Detalhe}};
    for (const auto& c : kChecagens) (g.*c.executa)();
}

} // namespace zelta
