/*
 * Decides whether an operation may go ahead, such as printing payment slips, using a weighing or
 * issuing a CTe, and scrambles text with a key from the user's settings. The slip checks build on
 * each other: the invoice check goes through its titles, the title check finds the account, and
 * the account check looks for its approval. Some checks show the warning themselves and others
 * return the text or a code for the caller to handle. The scrambling functions are separate from
 * the database and share only the key lookup.
 */
#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_p.h"

#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/UserSettings.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"

#include <QRandomGenerator>

namespace zelta {

const char* const kChaveEmbaralhamentoRegistro = "\\Software\\Quorvane\\ZELTA\\Embaralhamento";

namespace {

using detalhe::kQuebraLinha;

const QString kAdvertencia = QStringLiteral(".:: Advertência ::.");

// The key the libraries shipped with; snapshots scrambled with it stay readable.
const QString kChavePadrao = QStringLiteral("Zelta#Qv7!Embaralha@ContaCobranca$Snap2019%Rz8k");

void advertencia(const QString& texto) {
    ui::Dialogs::messageBox(texto, kAdvertencia, ui::MB_OK | ui::MB_ICONWARNING);
}

} // namespace

// Approval is held per pair of account and charge kind, so one account can be approved for one
// kind and not for another. The conta text is used only in the message; the lookup goes by
// contaCorrente.
bool VerificaHomologacaoBoleto(const QString& conta, bool mostraMensagem, double contaCorrente,
                               double especieCobranca) {
    db::Query q(DataBaseName());
    q.sql().setText(QStringLiteral(
        "SELECT COUNT(*) QTDE\n"
        "  FROM ZELTA_FIN.HOMOLOGACAO_BOLETO H\n"
        " WHERE H.ID_ESPECIE_COBRANCA = :especie\n"
        "   AND H.SEQUENCIAL_CONTA_CORRENTE = :conta"));
    q.paramByName(QStringLiteral("especie")).setAsFloat(especieCobranca);
    q.paramByName(QStringLiteral("conta")).setAsFloat(contaCorrente);
    q.open();
    const bool homologado = q.fieldByName("QTDE").asInteger() > 0;
    if (!homologado && mostraMensagem) {
        QString texto = QStringLiteral("ATENÇÃO: Não está homologada a impressão de boleto para a conta ") + conta +
                        QStringLiteral(", espécie de cobrança ") + core::formatFloat(QStringLiteral("00000"), especieCobranca) +
                        QStringLiteral(" #VERSAO_SISTEMA") +
                        QStringLiteral(" e não será possível a emissão do boleto, por favor, contacte o administrador do sistema!");
        // No version text is ever supplied for the mark.
        texto.replace(QStringLiteral("#VERSAO_SISTEMA"), QString());
        advertencia(texto);
    }
    return homologado;
}

// A title passes two gates: its account must be approved for its charge kind, and its electronic
// invoice, if there is one, must be authorised or issued in another mode than 1. The message for a
// refusal is shown by the step that refuses.
bool PermiteImprimirBoleto(double tituloReceber) {
    db::Query conta(DataBaseName());
    // The account is the first one filled in: the correspondent account, then the title's own,
    // then the bank's default. PermiteImprimirBoletosNota groups by the same chain, so a change
    // here has to be made there too.
    conta.sql().setText(QStringLiteral(
        "SELECT T.ID_ESPECIE_COBRANCA,\n"
        "       C.SEQUENCIAL_CONTA_CORRENTE,\n"
        "       C.NUMERO_CONTA || '-' || C.DIGITO CONTA\n"
        "  FROM ZELTA_FIN.TITULO_RECEBER T, ZELTA_FIN.BANCO B, ZELTA_FIN.CONTA_CORRENTE C\n"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = :titulo\n"
        "   AND B.CODIGO_BANCO = T.CODIGO_BANCO\n"
        "   AND C.SEQUENCIAL_CONTA_CORRENTE = NVL(T.SEQ_CONTA_CORRESPONDENTE,\n"
        "                                         NVL(T.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE))"));
    conta.paramByName(QStringLiteral("titulo")).setAsFloat(tituloReceber);
    conta.open();
    // A title without a matching bank or account gives no row and is refused without a message.
    if (conta.isEmpty()) return false;
    if (!VerificaHomologacaoBoleto(conta.fieldByName("CONTA").asString(), true,
                                   conta.fieldByName("SEQUENCIAL_CONTA_CORRENTE").asFloat(),
                                   conta.fieldByName("ID_ESPECIE_COBRANCA").asFloat()))
        return false;

    db::Query nfe(DataBaseName());
    nfe.sql().setText(QStringLiteral(
        "SELECT NF.SITUACAO, NF.FORMA_EMISSAO\n"
        "  FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R, ZELTA_MAT.NOTA_SAIDA NS, ZELTA_NFE.NOTA_FISCAL NF\n"
        " WHERE R.SEQUENCIAL_TITULO_RECEBER = :titulo\n"
        "   AND NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA\n"
        "   AND NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL"));
    nfe.paramByName(QStringLiteral("titulo")).setAsFloat(tituloReceber);
    nfe.open();
    // A title that does not come from an electronic invoice has nothing to wait for.
    if (nfe.isEmpty()) return true;
    // A note in contingency may go out on paper before it is transmitted.
    if (nfe.fieldByName("SITUACAO").asString() == QLatin1String("A") ||
        nfe.fieldByName("FORMA_EMISSAO").asInteger() != 1)
        return true;
    advertencia(QStringLiteral("ATENÇÃO: o boleto só poderá ser impresso após a transmissão da nota !"));
    return false;
}

// Checks one title for each pair of charge kind and account, since approval is the same for the
// whole pair and the warning would otherwise repeat for every instalment. A note without titles is
// allowed.
bool PermiteImprimirBoletosNota(double notaSaida) {
    db::Query q(DataBaseName());
    // The outer join keeps titles that have no bank. They still reach PermiteImprimirBoleto, whose
    // inner join finds no row for them, so the note is refused instead of those titles being
    // skipped.
    q.sql().setText(QStringLiteral(
        "SELECT /*PRG# 4405*/ MIN(T.SEQUENCIAL_TITULO_RECEBER) SEQUENCIAL_TITULO_RECEBER\n"
        "  FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R, ZELTA_FIN.TITULO_RECEBER T, ZELTA_FIN.BANCO B\n"
        " WHERE R.SEQUENCIAL_NOTA_SAIDA = :nota\n"
        "   AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
        "   AND B.CODIGO_BANCO (+) = T.CODIGO_BANCO\n"
        " GROUP BY T.ID_ESPECIE_COBRANCA,\n"
        "          NVL(T.SEQ_CONTA_CORRESPONDENTE, NVL(T.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE))\n"
        " ORDER BY 1"));
    q.paramByName(QStringLiteral("nota")).setAsFloat(notaSaida);
    q.open();
    bool todos = true;
    // Every account is checked, so the clerk sees each one that blocks the slips.
    for (q.first(); !q.eof(); q.next())
        if (!PermiteImprimirBoleto(q.fieldByName("SEQUENCIAL_TITULO_RECEBER").asFloat())) todos = false;
    return todos;
}

// Warns the user itself, so the caller only has to stop when it gets false.
bool CategoriaPedidoAtiva(double categoriaPedido) {
    // 0 means that no category was chosen, which is accepted without a query.
    if (categoriaPedido == 0) return true;
    db::Query q(DataBaseName());
    q.sql().setText(QStringLiteral(
        "SELECT C.ATIVA\n"
        "  FROM ZELTA_VEN.CATEGORIA_PEDIDO C\n"
        " WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = :categoria"));
    q.paramByName(QStringLiteral("categoria")).setAsFloat(categoriaPedido);
    q.open();
    if (q.isEmpty()) {
        ui::Dialogs::messageBox(QStringLiteral("Categoria não cadastrada!"), QStringLiteral("Atenção"),
                                ui::MB_OK | ui::MB_ICONWARNING);
        return false;
    }
    if (q.fieldByName("ATIVA").asInteger() == 0) {
        ui::Dialogs::messageBox(QStringLiteral("Atenção! Esta categoria está desativada!"), QStringLiteral("Atenção"),
                                ui::MB_OK | ui::MB_ICONERROR);
        return false;
    }
    return true;
}

// A null result reads as 0, the same answer as for an inactive entity.
int EntidadeAtiva(double entidade) {
    return db::Query::scalar(QStringLiteral("SELECT E.ATIVA FROM ZELTA_VEN.ENTIDADE E WHERE E.ID_ENTIDADE = :entidade"),
                             {{QStringLiteral("entidade"), entidade}})
        .toInt();
}

// Returns normally when the user may go on, and otherwise warns and calls zelta::abort(). The
// employee is found by the name of the database session's user.
void VerificaPermissaoCTe() {
    // A user with no employee row is not allowed.
    const qint64 permite =
        db::Query::scalar(QStringLiteral("SELECT NVL(F.CTE_PERMITIR_FATURAR, 1) CTE_PERMITIR_FATURAR\n"
                                         "  FROM ZELTA_RH.FUNCIONARIO F\n"
                                         " WHERE F.USERNAME = TRIM(User)"),
                          {}, 0)
            .toLongLong();
    if (permite != 0) return;
    ui::Dialogs::messageDlg(QStringLiteral("O seu Usuário não tem Permissão para Manifestar um CTe (Cadastro de "
                                           "Funcionário aba \"Permissões\" sub-aba \"CTe\". Por Favor Verifique!"),
                            ui::mtWarning, ui::mbOK);
    zelta::abort();
}

// Returns an empty text when the weighing can be used for the load, otherwise the reasons. Not
// found, too old and already taken by another load end the check at once; the remaining problems
// are gathered in one text.
QString ValidaPesagemRomaneio(double pesagem, double romaneio) {
    // Existence is tested on its own because the next query also filters by date. Without this
    // step an unknown weighing and an old one would both give an empty result and the same
    // message.
    db::Query existe(DataBaseName());
    existe.sql().setText(QStringLiteral("SELECT COUNT(*) QTDE FROM ZELTA_PEC.PESAGEM P WHERE P.ID_PESAGEM = :pesagem"));
    existe.paramByName(QStringLiteral("pesagem")).setAsFloat(pesagem);
    existe.open();
    if (existe.fieldByName("QTDE").asInteger() == 0)
        return QStringLiteral("A Pesagem informada não está cadastrada!") + kQuebraLinha;

    db::Query dados(DataBaseName());
    dados.sql().setText(QStringLiteral(
        "SELECT NVL(P.TARA, 0) TARA,\n"
        "       NVL(P.CANCELADO, 0) CANCELADO,\n"
        "       C.CONFERE_FATURAMENTO,\n"
        "       P.PESO_BRUTO,\n"
        "       PV.DESABILITAR_PESAGEM_BALANCAO,\n"
        "       PV.PERMITE_PESAGEM_MULT_ROMANEIO\n"
        "  FROM ZELTA_PEC.PESAGEM P, ZELTA_PEC.CATEGORIA_PESAGEM C, ZELTA_VEN.PARAMETROS PV\n"
        " WHERE P.ID_PESAGEM = :pesagem\n"
        "   AND C.ID_CATEGORIA_PESAGEM = P.ID_CATEGORIA_PESAGEM\n"
        "   AND PV.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
        "   AND P.DATA_CRIACAO BETWEEN trunc(SYSDATE) - 3 AND trunc(SYSDATE)"));
    dados.paramByName(QStringLiteral("pesagem")).setAsFloat(pesagem);
    dados.open();
    if (dados.isEmpty())
        return QStringLiteral("A Pesagem informada foi criada a mais de 3 dias e não pode ser utilizada! "
                              "Efetue uma nova pesagem!") + kQuebraLinha;

    QString erros;
    if (dados.fieldByName("CANCELADO").asInteger() == 1)
        erros += QStringLiteral("Esta Pesagem está cancelada!") + kQuebraLinha;

    // Flags read as integers: an empty one counts as 0.
    if (dados.fieldByName("PERMITE_PESAGEM_MULT_ROMANEIO").asInteger() == 0) {
        // A weighing may serve a load and the loads it is the master of, or its own master load.
        db::Query outro(DataBaseName());
        // Take weighing on load 10 and a load 11 whose master is 10. Checking 10 skips 11 through
        // the master comparison, and checking 11 skips 10 through NOT EXISTS, so both may use it;
        // an unrelated load 12 finds 10 and is refused. The NVL matters: comparing a null master
        // would never be true and would hide loads that have none.
        outro.sql().setText(QStringLiteral(
            "SELECT R.SEQUENCIAL_ROMANEIO\n"
            "  FROM ZELTA_VEN.ROMANEIO R\n"
            " WHERE R.ID_PESAGEM = :pesagem\n"
            "   AND R.SEQUENCIAL_ROMANEIO <> :romaneio\n"
            "   AND NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, 0) <> :romaneio\n"
            "   AND NOT EXISTS (SELECT 1\n"
            "                     FROM ZELTA_VEN.ROMANEIO ESTE\n"
            "                    WHERE ESTE.SEQUENCIAL_ROMANEIO = :romaneio\n"
            "                      AND ESTE.SEQUENCIAL_ROMANEIO_MESTRE = R.SEQUENCIAL_ROMANEIO)\n"
            " ORDER BY R.SEQUENCIAL_ROMANEIO"));
        outro.paramByName(QStringLiteral("pesagem")).setAsFloat(pesagem);
        outro.paramByName(QStringLiteral("romaneio")).setAsFloat(romaneio);
        outro.open();
        // Returns here with a cancellation message already gathered, if there is one, but without
        // looking at the tare or the category. The ordering makes the load named the lowest
        // numbered one.
        if (!outro.isEmpty())
            return erros + QStringLiteral("A Pesagem informada já está relacionada ao Romaneio: ") +
                   outro.fieldByName("SEQUENCIAL_ROMANEIO").asString() +
                   QStringLiteral(". Verifique!") + kQuebraLinha;
    }

    // An empty tare was turned into 0 by the query, so missing and zero are reported alike.
    if (dados.fieldByName("TARA").asFloat() == 0)
        erros += QStringLiteral("Esta Pesagem não possui a tara informada!") + kQuebraLinha;
    // Either flag being set is enough to pass: the category is open to invoicing, or the company
    // has turned the scale check off.
    if (dados.fieldByName("CONFERE_FATURAMENTO").asInteger() == 0 &&
        dados.fieldByName("DESABILITAR_PESAGEM_BALANCAO").asInteger() == 0)
        erros += QStringLiteral("A categoria desta Pesagem não está configurada para estar disponível no "
                                "Fechamento de Expedição! Verifique!");
    return erros;
}

// Goes from client to state code and from state code to region. A client without a state ends at
// the first step with an empty text, and a null region is returned the same way.
QString RegiaoUFCliente(double cliente) {
    const QString sigla =
        db::Query::scalar(QStringLiteral("SELECT C.UF FROM ZELTA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :cliente"),
                          {{QStringLiteral("cliente"), cliente}})
            .toString();
    if (sigla.trimmed().isEmpty()) return QString();

    return db::Query::scalar(QStringLiteral("SELECT E.CODIGO_REGIAO_UF FROM ZELTA_MAT.ESTADO E WHERE E.UF = :uf"),
                             {{QStringLiteral("uf"), sigla}})
        .toString();
}

// The decision is made by the database package and its code is returned as it is, with null read
// as 0.
int VerificaLiberacaoVencimentoPagar(const QString& numeroTitulo, const QString& usuario, double empresa,
                                     double fornecedor, const QDate& vencimento) {
    return db::Query::scalar(
               QStringLiteral("SELECT ZELTA_FIN.PKG_TITULO_PAGAR.LiberacaoVencimentoPagar(:empresa, :fornecedor, "
                              ":titulo, :usuario,\n"
                              "                                                           :vencimento) liberacao\n"
                              "  FROM zelta.dual"),
               {{QStringLiteral("empresa"), empresa},
                {QStringLiteral("fornecedor"), fornecedor},
                {QStringLiteral("titulo"), numeroTitulo},
                {QStringLiteral("usuario"), usuario},
                {QStringLiteral("vencimento"), vencimento.startOfDay()}})
        .toInt();
}

// The layout is decided in the database package from the separator and format given; nothing is
// formatted here. A null result becomes an empty text.
QString FormataNumeroTituloReceber(const QString& numeroTitulo, const QString& separador, const QString& formato,
                                   double empresa, int parcela) {
    return db::Query::scalar(
               QStringLiteral("SELECT ZELTA_FIN.PKG_TITULO_RECEBER.formatanumerotituloreceber(:empresa, :numero, "
                              ":parcela, :separador,\n"
                              "                                                               :formato) retorno\n"
                              "  FROM zelta.config_zelta"),
               {{QStringLiteral("empresa"), empresa},
                {QStringLiteral("numero"), numeroTitulo},
                {QStringLiteral("parcela"), parcela},
                {QStringLiteral("separador"), separador},
                {QStringLiteral("formato"), formato}})
        .toString();
}

// The user's own setting wins over the built-in key; a missing or empty one falls back to it. The
// result is therefore never empty, and EmbaralhaTexto depends on that when it takes a remainder by
// the key's length. Text scrambled under one key does not come back under another, so changing the
// setting affects what was stored before.
QString ChaveEmbaralhamento() {
    core::UserSettings configuracao;
    if (configuracao.openKey(QString::fromLatin1(kChaveEmbaralhamentoRegistro), false)) {
        const QString chave = configuracao.readString(QStringLiteral("Chave"));
        if (!chave.isEmpty()) return chave;
    }
    return kChavePadrao;
}

// Mode E scrambles and mode D restores; any other mode returns an empty text. The output is a
// string of hexadecimal pairs: a random start value, then one pair per character, so n characters
// become 2 * (n + 1) digits. Characters coded 1 to 254 come back unchanged, provided the same
// prefix and key are used and the key's characters are below 256.
QString EmbaralhaTexto(const QString& modo, const QString& texto, const QString& prefixoChave) {
    if (modo != QLatin1String("E") && modo != QLatin1String("D")) return QString();
    const QString chave = prefixoChave + ChaveEmbaralhamento();
    int posicaoChave = 0;
    // Gives the key's characters one after another and starts over at the end. Both modes take
    // exactly one per text character and none for the start value, which keeps them in step.
    auto proximaChave = [&] {
        const int codigo = chave[posicaoChave].unicode();
        posicaoChave = (posicaoChave + 1) % chave.size();
        return codigo;
    };
    // The padding is what lets mode D read fixed pairs: 10 is written as 0A, since a single digit
    // would shift everything after it.
    auto hex = [](int valor) { return QString::number(valor, 16).toUpper().rightJustified(2, u'0'); };

    QString resultado;
    if (modo == QLatin1String("E")) {
        // The start value is random, so the same text normally gives a different result each time.
        // It is written first because mode D cannot recover the first character without it.
        int anterior = int(QRandomGenerator::global()->bounded(256));
        resultado = hex(anterior);
        for (QChar c : texto) {
            // Each value depends on the one before it. With anterior 200, the letter A (65) and a
            // key character of code 35, 265 % 255 = 10 and 10 ^ 35 = 41, written as 29.
            const int valor = ((anterior + c.unicode()) % 255) ^ proximaChave();
            resultado += hex(valor);
            anterior = valor;
        }
        return resultado;
    }

    // Reads the pair at a position or raises an exception. An empty text or an odd number of
    // digits ends up here as a pair that is too short.
    auto par = [&](int posicao) {
        const QString digitos = texto.mid(posicao, 2);
        // The digits are tested one by one because toInt alone also accepts a sign or surrounding
        // space, so "+5" would pass as a pair.
        auto hexa = [](QChar c) {
            return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
        };
        bool ok = digitos.size() == 2 && hexa(digitos[0]) && hexa(digitos[1]);
        const int valor = ok ? digitos.toInt(&ok, 16) : 0;
        if (!ok)
            throw Exception(QStringLiteral("'$%1' não é um número inteiro válido").arg(digitos));
        return valor;
    };
    int anterior = par(0);
    for (int posicao = 2; posicao < texto.size(); posicao += 2) {
        const int codigo = par(posicao);
        const int d = codigo ^ proximaChave();
        // Undoes the sum of mode E; the 255 is added back when the sum had wrapped. Continuing the
        // example, 41 ^ 35 = 10, 200 is not below 10, and 10 - 200 + 255 = 65, the letter A.
        resultado += QChar(anterior < d ? d - anterior : d - anterior + 255);
        // The next step needs the value as read from the text, not the restored character, because
        // mode E chains on the value it wrote.
        anterior = codigo;
    }
    return resultado;
}

} // namespace zelta
