#!/bin/sh
# report-shards.sbatch: sbatch --array=1-20 report-shards.sbatch
# CATALOGUE, REPORT, RUNS and LEVELS (A-B) change what it plays; sbatch passes
# them on from the submitting shell.
#SBATCH --job-name=level-report
#SBATCH --cpus-per-task=16
#SBATCH --time=01:00:00
#SBATCH --output=/shared/report/logs/%A_%a.log
exec levelgen report "${CATALOGUE:-/shared/catalogue.json}" --runs "${RUNS:-100}" --bots greedy,random --seed 1 \
     ${LEVELS:+--levels "$LEVELS"} \
     --shard "${SLURM_ARRAY_TASK_ID}/${SLURM_ARRAY_TASK_COUNT}" \
     --jobs "${SLURM_CPUS_PER_TASK}" --out "${REPORT:-/shared/report}"
