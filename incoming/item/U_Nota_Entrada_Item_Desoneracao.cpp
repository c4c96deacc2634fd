#include "incoming/item/U_Nota_Entrada_Item_Desoneracao.h"

#include "platform/db/Query.h"

namespace zelta::item {

using core::Decimal;

namespace {

enum class Formula { F1, F2, F3 };

class Calculo {
public:
    Calculo(const TEntradaDesoneracao& e, const TDesoneracao& atual) : e_(e), r_(atual) {}

    // The formula's value into the item; reason and code only for a positive value.
    void set(Formula f, int motivo, bool comCodigo) {
        const Decimal a = e_.aliquota / 100;
        if (f != Formula::F1 && a >= 1) return; // a grossed-up relief of 100 % has no value
        Decimal v;
        switch (f) {
        case Formula::F1:
            v = a * e_.base;
            break;
        case Formula::F2:
            v = e_.mercadoria / (1 - a) * a;
            break;
        case Formula::F3:
            v = (1 - a * (1 - e_.reducao / 100)) * e_.mercadoria / (1 - a) - e_.mercadoria;
            break;
        }
        r_.valor = v;
        if (v <= 0) return;
        r_.motivo = motivo;
        if (comCodigo) r_.codigo = e_.codigoAjuste;
    }
    void limpa() {
        if (r_.valor <= 0) return;
        r_.valor = Decimal();
        r_.motivo = QVariant();
        r_.codigo = QVariant();
    }
    // A situation with base reduction and no deferral relieves the reduction;
    // a deferred one the grossed-up ICMS.
    void escolhaTipo1() {
        if (e_.diferimento == 0 && e_.tipoReducao >= 1) {
            if (e_.reducao <= 0)
                limpa();
            else
                set(Formula::F3, 9, true);
        } else if (e_.diferimento != 1) {
            limpa();
        } else {
            set(Formula::F2, 9, true);
        }
    }
    // Methods E, H, O and P relieve only under a resolution.
    void porResolucao() {
        if (e_.resolucao != 1) return;
        if (e_.tipoTributacao == 1)
            escolhaTipo1();
        else
            set(Formula::F2, 9, true);
    }
    void metodoM() {
        if (e_.tipoTributacao == 1) {
            if (e_.resolucao == 0)
                set(Formula::F1, 9, false);
            else
                escolhaTipo1();
        } else if (e_.resolucao != 0) {
            set(Formula::F2, 9, true);
        } else {
            set(Formula::F1, 9, false);
        }
    }
    TDesoneracao resultado() const { return r_; }

private:
    const TEntradaDesoneracao& e_;
    TDesoneracao r_;
};

} // namespace

bool AliquotaDesoneracaoValida(const Decimal& aliquota) { return aliquota < 100; }

TDesoneracao CalcularDesoneracaoIcms(const TEntradaDesoneracao& e, const TDesoneracao& atual) {
    Calculo c(e, atual);
    const QString& m = e.metodo;
    const bool mh = m == QLatin1String("METODO_M") || m == QLatin1String("METODO_H");
    const bool suframaValida = !e.suframa.trimmed().isEmpty() && e.entrada.isValid() && e.validadeSuframa.isValid() &&
                               e.entrada <= e.validadeSuframa;
    if (mh && (suframaValida || e.orgaoPublico == 1)) {
        c.set(Formula::F1, e.orgaoPublico == 1 && e.suframa.trimmed().isEmpty() ? 8 : 7, false);
        return c.resultado();
    }
    const bool op = m == QLatin1String("METODO_O") || m == QLatin1String("METODO_P");
    const bool aplica = mh || m == QLatin1String("METODO_E") || (op && e.suframa.trimmed().isEmpty());
    if (!aplica) return c.resultado();
    if (!e.beneficio)
        c.limpa();
    else if (m == QLatin1String("METODO_M"))
        c.metodoM();
    else
        c.porResolucao();
    return c.resultado();
}

bool PossuiBeneficioIcms(const QString& situacao, const QVariant& empresa, const QString& banco) {
    return db::Query::scalar(
               QStringLiteral("SELECT /*PRG #1757*/ COUNT(*) FROM ZELTA_FIS.EMPRESA_BENEFICIO_ICMS "
                              "WHERE CODIGO_EMPRESA = :EMPRESA AND CODIGO_SITUACAO_TRIBUTARIA = :SITUACAO"),
               {{QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("SITUACAO"), situacao}}, 0, banco)
               .toInt() > 0;
}

QString BuscaCodigoAjusteDesoneracao(const QString& uf, const QVariant& categoria, const QString& banco) {
    return db::Query::scalar(
               QStringLiteral("SELECT /*PRG #1757*/ CODIGO_AJUSTE FROM ZELTA_MAT.CATEGORIA_AJUSTES_EFD "
                              "WHERE UF = :UF AND FINALIDADE = 'ID' AND SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA"),
               {{QStringLiteral("UF"), uf}, {QStringLiteral("CATEGORIA"), categoria}}, QString(), banco)
        .toString();
}

int ExigeBeneficioFiscalIcms(const QVariant& empresa, const QString& banco) {
    return db::Query::scalar(
               QStringLiteral("SELECT /*PRG #1757*/ NVL(EXIGE_BENEFICIO_FISCAL_ICMS, 0) FROM ZELTA_FIS.EMPRESA "
                              "WHERE CODIGO_EMPRESA = :EMPRESA"),
               {{QStringLiteral("EMPRESA"), empresa}}, 0, banco)
        .toInt();
}

TCamposDesoneracao HabilitaCamposDesoneracao(int solicitaBoletim, bool possuiMotivo, int exigeBeneficio,
                                             int regimeEspecial, bool marcaTicada) {
    TCamposDesoneracao c;
    c.aliquota = solicitaBoletim == 1 && (possuiMotivo || exigeBeneficio == 1) ? true : regimeEspecial == 1;
    c.marca = c.aliquota;
    c.valor = marcaTicada;
    c.zera = solicitaBoletim == 0 && !possuiMotivo && regimeEspecial == 0;
    return c;
}

} // namespace zelta::item
